// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/platform.h"

#include <QFileInfo>
#include <QStringList>

namespace common {

QStringList qtFilters(const QString& filter) {
    QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        pattern.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        out << parts[i] + QStringLiteral(" (") + pattern.replace(';', ' ') + QStringLiteral(")");
    }
    return out;
}

QString saveFailedText(const QString& path) {
    return QStringLiteral("Hiba a ") + path + QStringLiteral(" mentésekor - sikertelen mentés !");
}

QString withDefaultExtension(const QString& path, const QString& ext) {
    if (ext.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    return path + QLatin1Char('.') + ext;
}

}  // namespace common
