#pragma once

#include <QString>

#include <string>

// Texts are UTF-8 bytes in std::string; they become QString only at the Qt boundary.
inline QString ToQt(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStd(const QString& text)
{
    return text.toUtf8().toStdString();
}
