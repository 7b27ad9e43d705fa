# Fails when the program or the file engine takes a position of a row by
# number: a literal first index of at(), the accessor of the library's
# records and result tables, such as r.at(3) or tabla.at(1, fila). Positions
# are taken by name from the column tables (data/Columnas*.h and the names
# built on them); a text's characters or a list's items are read with [] or
# front(), so that every literal at() is a row read by number.
# Run by ctest: cmake -DROOT=<source> -P PosicionesFila.cmake
cmake_minimum_required(VERSION 3.20)
get_filename_component(ROOT "${ROOT}" ABSOLUTE)


set(halladas "")
foreach(carpeta app engine)
    file(GLOB_RECURSE ficheros "${ROOT}/${carpeta}/*.h" "${ROOT}/${carpeta}/*.hpp" "${ROOT}/${carpeta}/*.inl"
        "${ROOT}/${carpeta}/*.cpp")
    list(SORT ficheros)
    foreach(f IN LISTS ficheros)
        file(RELATIVE_PATH rel "${ROOT}" "${f}")
        file(STRINGS "${f}" lineas REGEX "at[ \t]*\\([ \t]*[0-9]")
        foreach(l IN LISTS lineas)
            # What follows // is a comment.
            string(REGEX REPLACE "//.*$" "" codigo "${l}")
            if(codigo MATCHES "(\\.|->)[ \t]*at[ \t]*\\([ \t]*[0-9]")
                string(STRIP "${l}" l)
                string(APPEND halladas "\n  ${rel}: ${l}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(halladas)
    message(FATAL_ERROR "Row positions taken by number:${halladas}")
endif()
