# The icon's PNG sizes, made from the SVG at build time by rsvg-convert (librsvg2-bin); the 64
# pixel one is also the window's icon, built into the game. Without the tool the game builds with
# the scalable icon alone and the system's window icon.
set(PARKING_ICON_SIZES 16 32 48 64 128 256)
set(icon_svg ${PROJECT_SOURCE_DIR}/app/install/icon.svg)
set(icon_dir ${PROJECT_BINARY_DIR}/icons)
find_program(RSVG_CONVERT rsvg-convert)
set(icon_pngs)
if(RSVG_CONVERT)
  foreach(size ${PARKING_ICON_SIZES})
    add_custom_command(OUTPUT ${icon_dir}/${size}.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${icon_dir}/${size}.png ${icon_svg}
      DEPENDS ${icon_svg} COMMENT "Icon ${size}x${size}" VERBATIM)
    list(APPEND icon_pngs ${icon_dir}/${size}.png)
  endforeach()
else()
  message(STATUS "rsvg-convert not found (package librsvg2-bin): no PNG icons, no window icon")
endif()
set(window_icon_cpp ${PROJECT_BINARY_DIR}/generated/WindowIconPng.cpp)
add_custom_command(OUTPUT ${window_icon_cpp}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${icon_dir}/64.png -DOUTPUT=${window_icon_cpp} -DNAME=WindowIconPng
          -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
  DEPENDS ${icon_pngs} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake VERBATIM)
target_sources(view PRIVATE ${window_icon_cpp})
