# What the program's includes name, shared by the layout checks.
# An include may be written relative to the including file, to the source
# root or to app/ (the program's include folders), in quotes or in angle
# brackets, with or without "..": every folder it could reach is a candidate.
# ROOT is the source root (default: the folder above APP).
get_filename_component(APP "${APP}" ABSOLUTE)
if(NOT DEFINED ROOT)
    get_filename_component(ROOT "${APP}/.." ABSOLUTE)
endif()

# Sources of one folder of the program, subfolders included.
function(fuentes_de carpeta salida)
    file(GLOB_RECURSE f "${APP}/${carpeta}/*.h" "${APP}/${carpeta}/*.hpp"
        "${APP}/${carpeta}/*.inl" "${APP}/${carpeta}/*.cpp")
    list(SORT f)
    set(${salida} ${f} PARENT_SCOPE)
endfunction()

# Lines of FICHERO that include something, and for each the normalized paths
# it could name: sets <salida>_lineas (each as "#include <name>" or with
# quotes, as written) and, per line i, <salida>_<i>, and the file the
# compiler takes (the first of them that exists, or "") in
# <salida>_<i>_fichero. The file is read whole and split here: read as a
# CMake list, a "[", ";" or line-ending "\" anywhere (a comment's "see [1")
# would join the lines after it into one and hide their includes.
function(includes_de fichero salida)
    file(READ "${fichero}" texto)
    string(REPLACE "\\" "/" texto "${texto}")
    string(REGEX REPLACE "[][;]" "_" texto "${texto}")
    string(REPLACE "\n" ";" lineas "${texto}")
    get_filename_component(junto "${fichero}" DIRECTORY)
    set(i 0)
    set(vistas "")
    foreach(l IN LISTS lineas)
        if(NOT l MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
            continue()
        endif()
        set(nombre "${CMAKE_MATCH_2}")
        if(CMAKE_MATCH_1 STREQUAL "<")
            list(APPEND vistas "#include <${nombre}>")
        else()
            list(APPEND vistas "#include \"${nombre}\"")
        endif()
        set(rutas "")
        set(existe "")
        foreach(base IN ITEMS "${junto}" "${ROOT}" "${APP}")
            cmake_path(APPEND base "${nombre}" OUTPUT_VARIABLE r)
            cmake_path(NORMAL_PATH r)
            list(APPEND rutas "${r}")
            if(NOT existe AND EXISTS "${r}" AND NOT IS_DIRECTORY "${r}")
                set(existe "${r}")
            endif()
        endforeach()
        set(${salida}_${i} "${rutas}" PARENT_SCOPE)
        set(${salida}_${i}_fichero "${existe}" PARENT_SCOPE)
        math(EXPR i "${i} + 1")
    endforeach()
    set(${salida}_lineas "${vistas}" PARENT_SCOPE)
endfunction()

# Folder of the program (first level under APP) that RUTA lies in, or "".
function(carpeta_de ruta salida)
    set(c "")
    string(LENGTH "${APP}/" n)
    string(FIND "${ruta}" "${APP}/" p)
    if(p EQUAL 0)
        string(SUBSTRING "${ruta}" ${n} -1 resto)
        string(REGEX MATCH "^[^/]+/" c "${resto}")
        string(REGEX REPLACE "/$" "" c "${c}")
    endif()
    set(${salida} "${c}" PARENT_SCOPE)
endfunction()
