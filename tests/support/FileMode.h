#pragma once

#include <QFile>
#include <QString>

#if !defined(Q_OS_WIN)
#include <sys/stat.h>

// The permission bits of a file or folder (0777 when it cannot be read), for the tests of files
// that must be the user's alone.
inline unsigned fileMode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0777u;
}
#endif
