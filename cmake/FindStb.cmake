# stb (libstb-dev): the single-file image libraries. We compile the parts we use ourselves (with our own
# limits), so this gives only the headers: Stb::Stb, found through pkg-config with a plain search behind it.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
    pkg_check_modules(PC_STB QUIET stb)
endif()
find_path(Stb_INCLUDE_DIR NAMES stb_image.h HINTS ${PC_STB_INCLUDE_DIRS} PATH_SUFFIXES stb)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Stb REQUIRED_VARS Stb_INCLUDE_DIR)

if(Stb_FOUND AND NOT TARGET Stb::Stb)
    add_library(Stb::Stb INTERFACE IMPORTED)
    set_target_properties(Stb::Stb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${Stb_INCLUDE_DIR}")
endif()
mark_as_advanced(Stb_INCLUDE_DIR)
