# The translations: every data/i18n/<language>.po compiled by Debian's msgfmt into the build's
# locale/ folder, which the game reads (an installed game and the page carry it as
# <data>/locale). --check stops the build on a catalog msgfmt finds broken.
find_program(CW_MSGFMT msgfmt)
if(NOT CW_MSGFMT)
  message(FATAL_ERROR "msgfmt not found: install Debian's gettext (scripts/install-deps play)")
endif()
set(CW_CATALOG_DIR "${CMAKE_BINARY_DIR}/locale")
file(GLOB CW_PO_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/i18n/*.po")
set(CW_MO_FILES)
foreach(po IN LISTS CW_PO_FILES)
  get_filename_component(language "${po}" NAME_WE)
  set(mo "${CW_CATALOG_DIR}/${language}.mo")
  add_custom_command(OUTPUT "${mo}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CW_CATALOG_DIR}"
    COMMAND "${CW_MSGFMT}" --check -o "${mo}" "${po}"
    DEPENDS "${po}" VERBATIM)
  list(APPEND CW_MO_FILES "${mo}")
endforeach()
add_custom_target(cw_catalogs ALL DEPENDS ${CW_MO_FILES})
