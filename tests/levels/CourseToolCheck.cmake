# Runs the course tool twice into folders of its own and compares: the two runs must
# write the same bytes, and both must match the level scenes the game ships, so a
# course edited in the tool but not written out fails here too.
# cmake -DPYTHON=... -DSOURCE=... -DWORK=... -P CourseToolCheck.cmake
file(REMOVE_RECURSE "${WORK}")
foreach(run first second)
  file(MAKE_DIRECTORY "${WORK}/${run}")
  execute_process(COMMAND "${PYTHON}" "${SOURCE}/tools/make_levels.py" --out "${WORK}/${run}"
                  RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the course tool failed (${status})")
  endif()
endforeach()
file(GLOB written RELATIVE "${WORK}/first" "${WORK}/first/*.json")
list(LENGTH written count)
if(count EQUAL 0)
  message(FATAL_ERROR "the course tool wrote no scene")
endif()
foreach(scene ${written})
  foreach(other "${WORK}/second/${scene}" "${SOURCE}/assets/scenes/${scene}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/first/${scene}" "${other}"
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      message(FATAL_ERROR "${scene}: the course tool wrote something else than ${other}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${WORK}")
