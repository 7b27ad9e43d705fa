# The layout checks' own test: each forbidden include form, written into a
# small tree of its own, must make the layer guard fail; an include loop
# anywhere in the program must make the loop check fail, also when a comment
# on the line before could hide the include; clean trees pass.
# Run by ctest: cmake -DTMP=<scratch folder> -P PruebaGuardas.cmake
cmake_minimum_required(VERSION 3.20)
set(guardas "${CMAKE_CURRENT_LIST_DIR}")
set(errores "")

# Writes the files of CASO (entries "path|line", one line each, in order)
# under a fresh app/ tree, runs GUARDA on it and checks that it fails (or
# passes). A list hides what follows an open "[" or a "\", so the entries
# write them as @corchete@ and @barra@.
function(probar guarda nombre debe_fallar)
    set(app "${TMP}/${nombre}/app")
    file(REMOVE_RECURSE "${TMP}/${nombre}")
    foreach(carpeta kit state declarants parties leases printing exchange shell)
        file(MAKE_DIRECTORY "${app}/${carpeta}")
    endforeach()
    foreach(entrada IN LISTS ARGN)
        string(FIND "${entrada}" "|" p)
        string(SUBSTRING "${entrada}" 0 ${p} ruta)
        math(EXPR p "${p} + 1")
        string(SUBSTRING "${entrada}" ${p} -1 linea)
        string(REPLACE "@corchete@" "[" linea "${linea}")
        string(REPLACE "@barra@" "\\" linea "${linea}")
        file(APPEND "${app}/${ruta}" "${linea}\n")
    endforeach()
    execute_process(COMMAND "${CMAKE_COMMAND}" -DAPP=${app} -P "${guardas}/${guarda}"
        RESULT_VARIABLE rc OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
    if(debe_fallar AND rc EQUAL 0)
        set(errores "${errores}\n  ${guarda} passed ${nombre}: ${ARGN}" PARENT_SCOPE)
    elseif(NOT debe_fallar AND NOT rc EQUAL 0)
        set(errores "${errores}\n  ${guarda} failed ${nombre}:\n${salida}" PARENT_SCOPE)
    endif()
endfunction()

# Every way of writing an include that crosses a layer.
set(prohibidos
    [=[leases/a.cpp|#include "parties/b.h"]=]
    [=[leases/a.cpp|#include "app/parties/b.h"]=]
    [=[leases/a.cpp|#include "../parties/b.h"]=]
    [=[leases/a.cpp|#include "./../parties/b.h"]=]
    [=[leases/a.cpp|#include <parties/b.h>]=]
    [=[leases/a.cpp|#include <app/parties/b.h>]=]
    [=[leases/a.h|  #  include "../../app/shell/b.h"]=]
    [=[leases/sub/a.cpp|#include "../../parties/b.h"]=]
    [=[state/a.cpp|#include "../declarants/b.h"]=]
    [=[state/a.cpp|#include<shell/b.h>]=]
    [=[kit/a.cpp|#include "app/state/b.h"]=]
    [=[kit/a.cpp|#include "../exchange/b.h"]=]
)
set(i 0)
foreach(caso IN LISTS prohibidos)
    probar(CapasApp.cmake capas_${i} TRUE "${caso}")
    math(EXPR i "${i} + 1")
endforeach()
probar(CapasApp.cmake capas_limpio FALSE
    [=[leases/a.cpp|#include "leases/b.h"]=]
    [=[leases/a.cpp|#include "b.h"]=]
    [=[leases/a.cpp|#include "../kit/c.h"]=]
    [=[leases/a.cpp|#include <app/state/d.h>]=]
    [=[leases/a.cpp|#include "data/e.h"]=]
    [=[leases/a.cpp|#include <QString>]=]
    [=[state/a.cpp|#include "kit/c.h"]=]
    [=[shell/a.cpp|#include "leases/a.h"]=])

# No comment hides the include on the line after it.
probar(CapasApp.cmake capas_tras_corchete TRUE
    [=[leases/a.cpp|#include "leases/c.h" // see @corchete@1]=]
    [=[leases/a.cpp|#include "../parties/b.h"]=])
probar(CapasApp.cmake capas_tras_barra TRUE
    [=[leases/a.cpp|#include <QString> // C:@barra@]=]
    [=[leases/a.cpp|#include "parties/b.h"]=])

# Include loops, two and three units long, among the state objects and
# elsewhere.
probar(CiclosApp.cmake ciclo_dos TRUE
    [=[state/a.h|#pragma once]=]
    [=[state/b.h|#pragma once]=]
    [=[state/a.cpp|#include "state/b.h"]=]
    [=[state/b.cpp|#include "../state/a.h"]=])
probar(CiclosApp.cmake ciclo_tres TRUE
    [=[state/a.h|#pragma once]=]
    [=[state/b.h|#include <app/state/c.h>]=]
    [=[state/c.h|#pragma once]=]
    [=[state/a.cpp|#include "a.h"]=]
    [=[state/a.cpp|#include "state/b.h"]=]
    [=[state/c.cpp|#include <state/a.h>]=])
probar(CiclosApp.cmake ciclo_kit TRUE
    [=[kit/a.h|#pragma once]=]
    [=[kit/b.h|#pragma once]=]
    [=[kit/a.cpp|#include "kit/b.h"]=]
    [=[kit/b.cpp|#include "a.h"]=])
probar(CiclosApp.cmake ciclo_entre_carpetas TRUE
    [=[shell/a.h|#pragma once]=]
    [=[shell/a.cpp|#include "parties/b.h"]=]
    [=[parties/b.h|#pragma once]=]
    [=[parties/b.cpp|#include "../shell/a.h"]=])
probar(CiclosApp.cmake ciclo_tras_corchete TRUE
    [=[shell/a.h|#pragma once]=]
    [=[shell/b.h|#pragma once]=]
    [=[shell/a.cpp|#include "shell/a.h" // see @corchete@1]=]
    [=[shell/a.cpp|#include "shell/b.h"]=]
    [=[shell/b.cpp|#include "shell/a.h"]=])
probar(CiclosApp.cmake ciclo_limpio FALSE
    [=[state/a.h|#pragma once]=]
    [=[state/b.h|#include "state/c.h"]=]
    [=[state/c.h|#pragma once]=]
    [=[state/a.cpp|#include "state/a.h"]=]
    [=[state/a.cpp|#include "state/b.h"]=]
    [=[state/c.cpp|#include "kit/a.h"]=]
    [=[kit/a.h|#include "kit/b.h"]=]
    [=[kit/b.h|#pragma once]=]
    [=[shell/a.cpp|#include "state/a.h" // see @corchete@1]=]
    [=[shell/a.cpp|#include "kit/a.h"]=])

if(errores)
    message(FATAL_ERROR "The layout checks missed:${errores}")
endif()
