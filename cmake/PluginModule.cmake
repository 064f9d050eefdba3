# Where the host program, the SDK stand-in and the plug-in modules land in a build tree; the host
# looks for modules in the `plugins` folder beside itself unless told otherwise.
set(FRAMLITH_RUNTIME_DIR ${CMAKE_BINARY_DIR}/bin)
set(FRAMLITH_PLUGIN_DIR ${FRAMLITH_RUNTIME_DIR}/plugins)

# Where they land in an install: the modules in one plug-in folder that a host scans, the SDK
# stand-in in the library folder. The host finds both relative to itself, so a prefix can move.
set(FRAMLITH_INSTALL_PLUGIN_DIR ${CMAKE_INSTALL_LIBDIR}/framlith/plugins)
file(RELATIVE_PATH FRAMLITH_PLUGIN_DIR_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${FRAMLITH_INSTALL_PLUGIN_DIR})
file(RELATIVE_PATH FRAMLITH_LIB_DIR_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})

# A host plug-in: a loadable module (no `lib` prefix) over the static library. The project builds
# with hidden visibility, so two modules in one process never bind each other's copies.
function(framlith_add_plugin_module name)
  add_library(${name} MODULE ${ARGN})
  target_link_libraries(${name} PRIVATE framlith hostsdk)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${FRAMLITH_PLUGIN_DIR})
  install(TARGETS ${name} LIBRARY DESTINATION ${FRAMLITH_INSTALL_PLUGIN_DIR})
  if(NOT FRAMLITH_SANITIZE)
    # Catches a symbol that neither the SDK stand-in nor the library provides at link time
    # instead of at load time; sanitizer runtimes come from the host process.
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()
