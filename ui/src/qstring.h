#pragma once

// The tables' texts (UTF-8 std::string_views) as Qt strings.

#include <QString>

#include <string_view>

namespace tarnwell::detail {

inline QString qstring(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace tarnwell::detail
