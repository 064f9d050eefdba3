# Debian ships OpenCV's CMake package only with the full libopencv-dev; the project needs three
# modules, so it finds their headers and libraries directly and wraps them as imported targets.
find_path(FRAMLITH_OPENCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
foreach(module ${FRAMLITH_OPENCV_MODULES})
  if(TARGET OpenCV::${module})
    continue()
  endif()
  find_library(FRAMLITH_OPENCV_${module}_LIBRARY opencv_${module} REQUIRED)
  add_library(OpenCV::${module} UNKNOWN IMPORTED)
  set_target_properties(OpenCV::${module} PROPERTIES
    IMPORTED_LOCATION "${FRAMLITH_OPENCV_${module}_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${FRAMLITH_OPENCV_INCLUDE_DIR}")
endforeach()
