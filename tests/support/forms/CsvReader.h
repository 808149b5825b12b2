#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

namespace ostrel::test {

// Reads CSV as RFC 4180 has it, strictly: records end with CR LF, a quoted field may hold
// commas, CR, LF and doubled quotes, and a quote anywhere else is an error. The bytes must be
// UTF-8. Gives nothing for text that breaks the rules.
std::optional<QList<QStringList>> readCsv(const QByteArray& bytes);

}  // namespace ostrel::test
