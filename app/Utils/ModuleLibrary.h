#pragma once

#include <QString>

// The parts of the application that need large libraries (the PDF engine, the charts, speech)
// are modules of their own in data/modules/, loaded the first time a screen asks for them: the
// start does not pay for libraries that its first screens never use. A module stays loaded for
// the rest of the process.
class ModuleLibrary {
public:
    // The entry named `symbol` of module `name` ("pdf" is data/modules/tdl_pdf.so), or null (with
    // a warning) when the module or its entry cannot be loaded. A module built with another
    // version of its interface than `interfaceVersion` (the header's, as this build knows it)
    // cannot be loaded: none of its entries is answered.
    static void* entry(const char* name, const char* symbol, int interfaceVersion);

    template <typename Function>
    static Function entryAs(const char* name, const char* symbol, int interfaceVersion) {
        return reinterpret_cast<Function>(entry(name, symbol, interfaceVersion));
    }

    // The folder of the modules: beside the application library; the build's own folder when this
    // code is linked into a program of the build (tests, tools).
    static QString directory();

    // For tests of a module that cannot be loaded: module `name` is read from `file` from now on
    // (an empty `file` puts it back in its folder). A module already loaded stays in memory.
    static void setFileForTesting(const char* name, const QString& file);
};
