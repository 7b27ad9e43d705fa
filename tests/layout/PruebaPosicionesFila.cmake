# The row position check's own test: each way of taking a row's position by
# number, written into a small tree of its own, must make it fail; a tree
# that reads by name, or reads text and lists by [] and front(), passes.
# Run by ctest: cmake -DTMP=<scratch folder> -P PruebaPosicionesFila.cmake
cmake_minimum_required(VERSION 3.20)
set(errores "")

# Writes LINEA into RUTA under a fresh tree, runs the check on it and checks
# that it fails (or passes).
function(probar nombre debe_fallar ruta linea)
    set(raiz "${TMP}/posiciones_${nombre}")
    file(REMOVE_RECURSE "${raiz}")
    file(MAKE_DIRECTORY "${raiz}/app/kit" "${raiz}/engine")
    file(WRITE "${raiz}/${ruta}" "${linea}\n")
    execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${raiz} -P "${CMAKE_CURRENT_LIST_DIR}/PosicionesFila.cmake"
        RESULT_VARIABLE rc OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
    file(REMOVE_RECURSE "${raiz}")
    if(debe_fallar AND rc EQUAL 0)
        set(errores "${errores}\n  passed ${ruta}: ${linea}" PARENT_SCOPE)
    elseif(NOT debe_fallar AND NOT rc EQUAL 0)
        set(errores "${errores}\n  failed ${ruta}: ${linea}\n${salida}" PARENT_SCOPE)
    endif()
endfunction()

set(i 0)
foreach(caso IN ITEMS
        [=[app/kit/a.cpp|x = tabla.at(1, fila).toString();]=]
        [=[app/kit/a.cpp|x = tabla.at( 2 ,fila);]=]
        [=[app/kit/a.h|r.at(15) = nombre;]=]
        [=[app/kit/a.cpp|nif = p->at(1).toString();]=]
        [=[app/kit/a.cpp|y = f(r.at(0)); // the key]=]
        [=[engine/a.cpp|if (lista.at(0, i).isEmpty())]=]
        [=[engine/b/a.cpp|registro.at(18) = ejercicio;]=])
    string(FIND "${caso}" "|" p)
    string(SUBSTRING "${caso}" 0 ${p} ruta)
    math(EXPR p "${p} + 1")
    string(SUBSTRING "${caso}" ${p} -1 linea)
    probar(${i} TRUE "${ruta}" "${linea}")
    math(EXPR i "${i} + 1")
endforeach()
foreach(linea IN ITEMS
        [=[x = tabla.at(kNif, fila).toString();]=]
        [=[x = r.at(Ranura("dni_cifd"));]=]
        [=[x = lista.at(lista.lbound());]=]
        [=[c = texto.front(); d = texto[2];]=]
        [=[// a comment may say r.at(3)]=]
        [=[x = data(3, 1);]=])
    probar(limpio_${i} FALSE app/kit/a.cpp "${linea}")
    math(EXPR i "${i} + 1")
endforeach()

if(errores)
    message(FATAL_ERROR "The row position check missed:${errores}")
endif()
