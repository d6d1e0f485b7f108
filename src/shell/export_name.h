#pragma once

#include <QDir>
#include <QString>

namespace halvane {

// The first of base-1.suffix, base-2.suffix, ... that the folder does not
// hold, as a path in it: an export never replaces an earlier one unasked.
QString nextExportName(const QDir& folder, const QString& base, const QString& suffix);

} // namespace halvane
