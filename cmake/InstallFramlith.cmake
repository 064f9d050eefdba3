# The library for other CMake projects: find_package(Framlith) gives Framlith::framlith, with the
# public headers under include/framlith (included as <framlith/frame/FrameFormat.h> and so on).
include(CMakePackageConfigHelpers)

set(FRAMLITH_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Framlith)

install(TARGETS framlith EXPORT FramlithTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${FRAMLITH_LAYERS}
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/framlith
        FILES_MATCHING PATTERN "*.h")
install(EXPORT FramlithTargets NAMESPACE Framlith:: DESTINATION ${FRAMLITH_CONFIG_DIR})

configure_package_config_file(cmake/FramlithConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/FramlithConfig.cmake
  INSTALL_DESTINATION ${FRAMLITH_CONFIG_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/FramlithConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/FramlithConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/FramlithConfigVersion.cmake
  cmake/OpenCVModules.cmake
  DESTINATION ${FRAMLITH_CONFIG_DIR})
