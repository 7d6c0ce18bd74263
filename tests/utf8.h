#pragma once

#include <QString>

// The tests quote the book's texts as they stand in its files.
inline QString u(const char *s)
{
    return QString::fromUtf8(s);
}
