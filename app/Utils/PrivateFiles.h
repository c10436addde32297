#pragma once

#include <QString>

// Files that hold the user's own data (names, e-mail addresses, the key identity): created for
// the user alone, in folders created for the user alone. Folders that exist already are left as
// they are.
class PrivateFiles {
public:
    // Creates the folder with every missing parent; true when it exists afterwards.
    static bool makeFolder(const QString& path);
    // Makes the file's folder, then creates the file empty for the user alone, or takes an
    // existing one back to the user alone, so that a replacement written next to it (QSaveFile)
    // keeps that.
    static bool prepareFile(const QString& path);
    // Removes every file in the folder (a link as a link, never what it points to) and leaves
    // its subfolders. A folder that is itself a link is left alone. True when no file is left.
    static bool emptyFolder(const QString& path);
};
