#include "platform/resources.h"

#include <QFile>
#include <QString>

#include <algorithm>

std::optional<QByteArray> FindResource(std::string_view name)
{
    // Only identifiers, so that a name can never reach another resource path such as "../x".
    const bool identifier = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
    if (!identifier) {
        return std::nullopt;
    }
    QFile file(QStringLiteral(":/kvintor/resources/") +
               QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}
