# Builds a fresh desktop database file from the shipped schema and content.
string(REPLACE "|" ";" FILES "${FILES}")
file(REMOVE ${OUT} ${OUT}.tmp)
foreach(sql ${FILES})
  execute_process(COMMAND ${SQLITE3} -bail ${OUT}.tmp
                  INPUT_FILE ${sql} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    file(REMOVE ${OUT}.tmp)
    message(FATAL_ERROR "Applying ${sql} failed: ${err}")
  endif()
endforeach()
file(RENAME ${OUT}.tmp ${OUT})
