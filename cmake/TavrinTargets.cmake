# Looks over the targets once the whole tree is configured, so that rules
# meant for every target of a kind hold for targets added later as well.

# tavrin_targets_under(<dir> <out>): the targets that <dir> and the folders
# below it define.
function(tavrin_targets_under dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    tavrin_targets_under(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# tavrin_links_qt(<target> <out>): whether <target> reaches Qt through what
# it links, directly or through a library of ours.
function(tavrin_links_qt target out)
  tavrin_linked_libraries(${target} libs)
  foreach(lib IN LISTS libs)
    if(lib MATCHES "^Qt6?::")
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${lib} AND lib MATCHES "^tavrin_")
      tavrin_links_qt(${lib} reaches)
      if(reaches)
        set(${out} ON PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} OFF PARENT_SCOPE)
endfunction()

# moc runs only for targets that link Qt. The Qt-free libraries then compile
# with the same command line whether Qt was found or not, which lets the
# core-only build of scripts/test take the full build's objects.
function(tavrin_moc_only_where_qt_is)
  tavrin_targets_under(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      tavrin_links_qt(${target} qt)
      if(NOT qt)
        set_property(TARGET ${target} PROPERTY AUTOMOC OFF)
      endif()
    endif()
  endforeach()
endfunction()
