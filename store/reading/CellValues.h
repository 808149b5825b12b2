#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace ostrel::store {

class Statement;

// The values of one row as read, kept compact: the rows of one read share one buffer that holds,
// for each row, a directory of its cells (kind, size, and the number or the place of the bytes)
// followed by the UTF-8 of its texts. A cell becomes a QVariant or a QString only when asked for,
// so a list that is read but not shown costs no conversion at all. Copies share the buffer.
class CellValues {
public:
    enum class Kind : qint32 { Null, Integer, Real, Text, Blob };

    CellValues() = default;
    CellValues(const QVariantList& values);  // NOLINT(google-explicit-constructor): rows by hand

    qsizetype size() const { return count_; }
    bool isEmpty() const { return count_ == 0; }
    Kind kind(qsizetype i) const;
    bool isNull(qsizetype i) const { return kind(i) == Kind::Null; }
    // The value as the statement would give it: a null QVariant for NULL and past the end.
    QVariant value(qsizetype i) const;
    QVariant at(qsizetype i) const { return value(i); }
    // As value(i).toString(), without the QVariant for a text.
    QString text(qsizetype i) const;
    // A text's (or a blob's) bytes, as long as this or a copy lives; empty for other kinds.
    QByteArrayView bytes(qsizetype i) const;
    QVariantList toList() const;

    void append(const QVariant& value);  // the row is copied into a buffer of its own
    void clear() { *this = CellValues(); }
    // The same values in a buffer of their own, so that a value kept for long holds no other row.
    CellValues compacted() const;

    // Lays the rows of one read out in one buffer: add() each row's cells, then cells() of each.
    class Buffer {
    public:
        int add(const Statement& statement, int first, int count);
        int add(const CellValues& values);
        int add(const QVariantList& values);
        CellValues cells(int start);
        void squeeze();  // for rows kept for long

    private:
        int startRow(int count);
        void put(int start, int index, Kind kind, qint32 size, qint64 payload);
        qint64 putBytes(QByteArrayView bytes);
        qsizetype grow(qsizetype more);

        QByteArray bytes_;
        qsizetype used_ = 0;
    };

private:
    struct Cell {
        Kind kind;
        qint32 size;
        qint64 payload;  // the number, the bits of a real, or where the bytes lie in the buffer
    };
    Cell cell(qsizetype i) const;

    QByteArray buffer_;
    qint32 start_ = 0;
    qint32 count_ = 0;
};

}  // namespace ostrel::store
