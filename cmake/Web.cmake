# The browser build (emcmake; scripts/web.sh makes it): every program as WebAssembly beside its page, in one
# folder a school copies to a web server or a USB stick. Only the programs: the tests run natively and drive
# this build in a browser.
set(ORRIS_TESTS OFF)
set(ORRIS_WITH_SDL OFF)
set(ORRIS_BIN_DIR ${CMAKE_BINARY_DIR}/orris)
# Programs end and report errors by throwing; the browser build leaves catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
