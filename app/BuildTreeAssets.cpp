// The programs of the build (tests, benchmarks, tools) draw the pictures and fonts of the source
// tree when no bundle lies beside them. Linked into those programs only: the application library
// holds no path of the build machine and never looks there.
extern "C" const char* tdl_build_tree_assets_parent() {
    return TDL_SOURCE_ASSETS_PARENT;
}
