# The program folder (${TRIVANE_PROGRAM_DIR}): the executable beside the question database, the
# pictures the bank names, the hotspot marker and the review marks, the compiled help, the
# result folders and the settings file.
#
# Included from the top-level CMakeLists.txt it defines the target "programfolder"; the target
# runs this same file in script mode (cmake -P) to do the work at build time, so that the
# candidate's database and settings are created only when missing and never overwritten.

if(CMAKE_SCRIPT_MODE_FILE)
  foreach(var SOURCE_DIR PROGRAM_DIR MAKEBANK)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "ProgramFolder.cmake: ${var} is not set")
    endif()
  endforeach()

  file(MAKE_DIRECTORY "${PROGRAM_DIR}/results" "${PROGRAM_DIR}/Simures" "${PROGRAM_DIR}/help")
  # The database names its pictures relative to the program folder ("pictures/...").
  file(COPY "${SOURCE_DIR}/data/pictures/" DESTINATION "${PROGRAM_DIR}/pictures")
  file(COPY "${SOURCE_DIR}/data/pictures/Imageicon.jpg" "${SOURCE_DIR}/data/pictures/correct.gif"
            "${SOURCE_DIR}/data/pictures/incorrect.gif" DESTINATION "${PROGRAM_DIR}")
  file(COPY "${SOURCE_DIR}/data/help/Trivane.chm" DESTINATION "${PROGRAM_DIR}/help")

  if(NOT EXISTS "${PROGRAM_DIR}/kestrune-trivane.mdb")
    execute_process(COMMAND "${MAKEBANK}" --out "${PROGRAM_DIR}/kestrune-trivane.mdb" --sample
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "makebank failed (${result})")
    endif()
  endif()
  if(NOT EXISTS "${PROGRAM_DIR}/trivane.ini")
    file(COPY "${SOURCE_DIR}/data/trivane.ini" DESTINATION "${PROGRAM_DIR}")
  endif()
  return()
endif()

target_compile_definitions(makebank PRIVATE TRIVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

add_custom_target(programfolder ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DPROGRAM_DIR=${TRIVANE_PROGRAM_DIR}
          -DMAKEBANK=$<TARGET_FILE:makebank> -P ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Preparing the program folder ${TRIVANE_PROGRAM_DIR}"
  VERBATIM)
add_dependencies(programfolder trivane makebank)

# The bank test runs the makebank it was built with.
if(TARGET tools_makebank_test)
  target_compile_definitions(tools_makebank_test PRIVATE MAKEBANK_EXE="$<TARGET_FILE:makebank>")
  add_dependencies(tools_makebank_test makebank)
endif()
