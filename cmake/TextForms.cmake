# Text forms compiled at build time into the binary form format and stored as RCDATA resources named after the
# form's root class in upper case. The compiler (tools/formc) runs on the build machine: native builds make it as
# a target of their own; cross builds make it in a nested native build (build-dir/host-tools).

include(ExternalProject)

# Sets <out_command> to the compiler's path and <out_depends> to what a custom command must depend on.
function(_lx_formc out_command out_depends)
  if(NOT CMAKE_CROSSCOMPILING)
    set(${out_command} $<TARGET_FILE:lx_formc> PARENT_SCOPE)
    set(${out_depends} lx_formc PARENT_SCOPE)
    return()
  endif()
  set(host_dir ${CMAKE_BINARY_DIR}/host-tools)
  set(tool ${host_dir}/tools/formc/lx_formc)
  if(NOT TARGET lx_host_tools)
    ExternalProject_Add(lx_host_tools
      SOURCE_DIR ${PROJECT_SOURCE_DIR}
      BINARY_DIR ${host_dir}
      CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DLX_BUILD_TESTS=OFF
      BUILD_COMMAND ${CMAKE_COMMAND} --build . --target lx_formc
      BUILD_ALWAYS ON
      BUILD_BYPRODUCTS ${tool}
      INSTALL_COMMAND "")
  endif()
  set(${out_command} ${tool} PARENT_SCOPE)
  set(${out_depends} lx_host_tools ${tool} PARENT_SCOPE)
endfunction()

# lx_embed_text_forms(<target> <form.txt>...): compiles each text form and, on Windows, links it into the target
# as an RCDATA resource (the name is the root class in upper case, for example TFRMERROR). Native builds compile
# the forms too, so that a broken form fails every build.
function(lx_embed_text_forms target)
  _lx_formc(formc formc_depends)
  foreach(form IN LISTS ARGN)
    get_filename_component(source ${form} ABSOLUTE)
    get_filename_component(stem ${form} NAME_WE)
    set(binary ${CMAKE_CURRENT_BINARY_DIR}/forms/${target}/${stem}.bin)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/forms/${target}/${stem}.rc)
    add_custom_command(
      OUTPUT ${binary} ${script}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/forms/${target}
      COMMAND ${formc} ${source} ${binary} ${script}
      DEPENDS ${source} ${formc_depends}
      COMMENT "Compiling text form ${form}"
      VERBATIM)
    if(WIN32)
      set_source_files_properties(${script} PROPERTIES GENERATED TRUE OBJECT_DEPENDS ${binary})
      target_sources(${target} PRIVATE ${script})
    else()
      add_custom_target(${target}_form_${stem} DEPENDS ${binary})
      add_dependencies(${target} ${target}_form_${stem})
    endif()
  endforeach()
endfunction()
