# The layers as a build fact. Each layer target names the folder of its
# sources and the layer targets it may link; ctest's `layers` test
# (cmake/checklayers.cmake) fails when a target links a layer it may not, when
# a source includes a header of a layer its target does not stand on, or when
# a target reaches a Qt module it must do without. Included at the end of the
# top CMakeLists.txt, when every target is defined.

# target  folder (from the top)  MAY_LINK the layers below it  NEVER what it must not reach
function(ruz_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 rule "" "" "MAY_LINK;NEVER")
  set_property(GLOBAL APPEND PROPERTY RUZ_LAYER_TARGETS ${target})
  set_property(GLOBAL PROPERTY RUZ_LAYER_${target}_FOLDER ${folder})
  set_property(GLOBAL PROPERTY RUZ_LAYER_${target}_MAY ${rule_MAY_LINK})
  set_property(GLOBAL PROPERTY RUZ_LAYER_${target}_NEVER ${rule_NEVER})
endfunction()

ruz_layer(ruzcommon     common         NEVER Qt6::Gui Qt6::Widgets)
ruz_layer(ruzreport     ruz/report     MAY_LINK ruzcommon NEVER Qt6::Widgets)
ruz_layer(ruzkeyring    ruz/keyring    MAY_LINK ruzcommon NEVER Qt6::Gui Qt6::Widgets)
ruz_layer(ruzkit        ruz/kit        MAY_LINK ruzcommon ruzkeyring)
ruz_layer(ruzsession    ruz/data       MAY_LINK ruzkit)
ruz_layer(ruzviews      ruz/views      MAY_LINK ruzsession)
ruz_layer(ruzdialogs    ruz/dialogs    MAY_LINK ruzsession)
ruz_layer(ruzscoring    ruz/scoring    MAY_LINK ruzsession ruzreport)
ruz_layer(ruzmaps       ruz/maps       MAY_LINK ruzsession)
ruz_layer(ruzmainwindow ruz/mainwindow MAY_LINK ruzviews ruzdialogs ruzscoring ruzmaps)
ruz_layer(ruzapp        ruz/program    MAY_LINK ruzmainwindow)
ruz_layer(ruzdb         ruzdb          MAY_LINK ruzcommon ruzreport ruzkeyring NEVER Qt6::Widgets)
ruz_layer(tablemendapp  tablemend      MAY_LINK ruzkit)
# The domain tests (ruz_test in tests/) stand on common/ alone.
get_property(ruz_domain_tests GLOBAL PROPERTY RUZ_DOMAIN_TESTS)
foreach(test IN LISTS ruz_domain_tests)
  ruz_layer(${test} "" MAY_LINK ruzcommon NEVER Qt6::Gui Qt6::Widgets)
endforeach()

# The folder prefix of an include ("kit/dialogs.h") and the layer it belongs to.
set(ruz_include_prefixes db=ruzcommon keyring=ruzkeyring kit=ruzkit report=ruzreport data=ruzsession views=ruzviews
    dialogs=ruzdialogs scoring=ruzscoring maps=ruzmaps mainwindow=ruzmainwindow program=ruzapp)

# Every target a target's link reaches, its private links included (a static
# library's are linked into the program all the same).
function(ruz_linked_closure target out)
  set(seen)
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    if(NOT TARGET ${current} OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(imported ${current} IMPORTED)
    set(links)
    if(NOT imported)
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT link MATCHES "\\$<")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_ITEM seen ${target})
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

get_property(ruz_layer_targets GLOBAL PROPERTY RUZ_LAYER_TARGETS)
set(rules "# Written by cmake/layerrules.cmake; read by cmake/checklayers.cmake.\n")
string(APPEND rules "set(RUZ_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")\n")
string(APPEND rules "set(RUZ_LAYERS ${ruz_layer_targets})\n")
string(APPEND rules "set(RUZ_INCLUDE_PREFIXES ${ruz_include_prefixes})\n")
foreach(target IN LISTS ruz_layer_targets)
  get_property(folder GLOBAL PROPERTY RUZ_LAYER_${target}_FOLDER)
  get_property(may GLOBAL PROPERTY RUZ_LAYER_${target}_MAY)
  get_property(never GLOBAL PROPERTY RUZ_LAYER_${target}_NEVER)
  get_target_property(direct ${target} LINK_LIBRARIES)
  if(NOT direct)
    set(direct)
  endif()
  ruz_linked_closure(${target} reaches)
  string(APPEND rules "set(RUZ_LAYER_${target}_FOLDER \"${folder}\")\n"
                      "set(RUZ_LAYER_${target}_MAY ${may})\n"
                      "set(RUZ_LAYER_${target}_NEVER ${never})\n"
                      "set(RUZ_LAYER_${target}_LINKS ${direct})\n"
                      "set(RUZ_LAYER_${target}_REACHES ${reaches})\n")
endforeach()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/layerrules.cmake CONTENT "${rules}" @ONLY)
