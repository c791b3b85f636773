# Checks the include rules of the source tree:
#  - a platform file includes no subsystem header (shell, members, orders, goods,
#    reports, app);
#  - a file of a widget-free library (every *_services library and shell_common)
#    reaches no Qt Widgets or Qt Print Support header, directly or through the
#    project's own headers.
# Called with -DRULES=<file> (lines "platform|<file>" or "widgetfree|<file>"),
# -DSRC=<src folder> and -DWIDGET_HEADERS=<file listing the widget header names>.

cmake_minimum_required(VERSION 3.25)

file(STRINGS "${WIDGET_HEADERS}" widget_headers)
file(STRINGS "${RULES}" rules)

set(failures "")

# Quoted project includes and angle includes of one file.
function(read_includes file out_project out_system)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
  set(project "")
  set(system "")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      list(APPEND project "${CMAKE_MATCH_1}")
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      list(APPEND system "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out_project} "${project}" PARENT_SCOPE)
  set(${out_system} "${system}" PARENT_SCOPE)
endfunction()

# Every widget header `file` reaches through the project's headers, as "via: header".
function(widget_reach file chain out)
  get_property(seen GLOBAL PROPERTY include_rules_seen)
  if(file IN_LIST seen)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY include_rules_seen "${file}")
  read_includes("${file}" project system)
  set(found "")
  foreach(header IN LISTS system)
    string(REGEX REPLACE "^(QtWidgets|QtPrintSupport)/" "" name "${header}")
    if(name IN_LIST widget_headers)
      list(APPEND found "${chain}<${header}>")
    endif()
  endforeach()
  foreach(header IN LISTS project)
    if(EXISTS "${SRC}/${header}")
      widget_reach("${SRC}/${header}" "${chain}${header} -> " sub)
      list(APPEND found ${sub})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 kind)
  list(GET parts 1 file)
  file(RELATIVE_PATH shown "${SRC}" "${file}")
  if(kind STREQUAL "platform")
    read_includes("${file}" project system)
    foreach(header IN LISTS project)
      if(header MATCHES "^(shell|members|orders|goods|reports|app)/")
        list(APPEND failures "${shown}: a platform file includes the subsystem header ${header}")
      endif()
    endforeach()
  elseif(kind STREQUAL "widgetfree")
    set_property(GLOBAL PROPERTY include_rules_seen "")
    widget_reach("${file}" "" reached)
    foreach(r IN LISTS reached)
      list(APPEND failures "${shown}: a widget-free library reaches ${r}")
    endforeach()
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Include rules broken:\n${text}")
endif()
list(LENGTH rules checked)
message(STATUS "Include rules hold for ${checked} files")
