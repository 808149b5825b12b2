/*
 * Reads one table through buffers that mdbtools fills. The constructor binds a text buffer and a
 * length to each column; next fetches a row, after which text and isNull look at those buffers,
 * while dateValue and the numeric cases of number read the stored bytes in the library's page
 * buffer. Values belong to the current row and must be read before next is called again. Column
 * arguments are indexes into columns(), so the -1 of columnIndex must not be passed on.
 */
#include "import/JetTable.h"

#include <mdbtools.h>

#include <QtEndian>
#include <cmath>

namespace ostrel::import {

namespace {

MdbTableDef* tableOf(void* table) {
    return static_cast<MdbTableDef*>(table);
}

}  // namespace

JetTable::JetTable(void* mdb, void* table) : mdb_(mdb), table_(table) {
    MdbTableDef* t = tableOf(table);
    const size_t bindSize = static_cast<MdbHandle*>(mdb)->bind_size;
    values_.resize(t->num_cols);
    lengths_.assign(t->num_cols, 0);
    for (unsigned i = 0; i < t->num_cols; ++i) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
        columns_.push_back({QString::fromUtf8(column->name), column->col_type});
        values_[i].assign(bindSize, '\0');
        // The library keeps both addresses and writes to them on each fetch, so values_ and
        // lengths_ must not be resized after this. It counts columns from 1.
        mdb_bind_column(t, int(i) + 1, values_[i].data(), &lengths_[i]);
    }
    mdb_rewind_table(t);
}

JetTable::~JetTable() {
    mdb_free_tabledef(tableOf(table_));
}

QString JetTable::name() const {
    return QString::fromUtf8(tableOf(table_)->name);
}

int JetTable::columnIndex(const QString& name) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

qint64 JetTable::rowCount() const {
    return tableOf(table_)->num_rows;
}

bool JetTable::next() {
    return mdb_fetch_row(tableOf(table_)) != 0;
}

bool JetTable::isNull(int column) const {
    // Lengths start at 0, so before the first call to next every column reads as null.
    return lengths_[size_t(column)] == 0;
}

QString JetTable::text(int column) const {
    if (isNull(column)) return QString();
    return QString::fromUtf8(values_[size_t(column)].data());
}

bool JetTable::mayBeCut(int column) const {
    // With a buffer of 1048576 bytes, a length of 1048575 already counts as perhaps cut.
    return size_t(lengths_[size_t(column)]) + 1 >= values_[size_t(column)].size();
}

bool JetTable::isDate(int column) const {
    return columns_[size_t(column)].type == MDB_DATETIME;
}

std::optional<double> JetTable::dateValue(int column) const {
    if (!isDate(column) || isNull(column)) return std::nullopt;
    auto* c = static_cast<MdbColumn*>(g_ptr_array_index(tableOf(table_)->columns, column));
    if (c->cur_value_len != 8) return std::nullopt;
    return mdb_get_double(static_cast<MdbHandle*>(mdb_)->pg_buf, c->cur_value_start);
}

std::optional<double> JetTable::number(int column) const {
    if (isNull(column)) return std::nullopt;
    auto* c = static_cast<MdbColumn*>(g_ptr_array_index(tableOf(table_)->columns, column));
    const unsigned char* at = static_cast<MdbHandle*>(mdb_)->pg_buf + c->cur_value_start;
    switch (c->col_type) {
        case MDB_BYTE:
            return double(at[0]);
        case MDB_INT:
            return double(qFromLittleEndian<qint16>(at));
        case MDB_LONGINT:
            return double(qFromLittleEndian<qint32>(at));
        case MDB_MONEY:
            // Stored as a whole number of ten-thousandths: 12345678 gives 1234.5678.
            return double(qFromLittleEndian<qint64>(at)) / 10000.0;
        case MDB_FLOAT:
            return double(qFromLittleEndian<float>(at));
        case MDB_DOUBLE:
            return qFromLittleEndian<double>(at);
        case MDB_DATETIME:
            return std::nullopt;
        default: {
            bool ok = false;
            // Outer spaces are dropped, so " 12.5 " gives 12.5; "nan" and "inf" parse but are
            // turned away as not finite.
            const double value = text(column).trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(value)) return std::nullopt;
            return value;
        }
    }
}

}  // namespace ostrel::import
