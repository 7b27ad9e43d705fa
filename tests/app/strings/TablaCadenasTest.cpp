#include "kit/TablaCadenas.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>

#include <iostream>

using namespace ulmora;

namespace {

constexpr int primerId = 101;
constexpr int ultimoId = 408;
constexpr int desplazamientoEuskera = 10000;
// Rows numbered apart from the run above: the leaving questions of the party
// and lease screens, the notices of a draft or a print run written to a
// PDF file, where the working data are and why a file could not be written,
// the refusal of a minus sign where amounts take none, the names of the
// declarant move buttons, the reason of a submission the service did not
// confirm, of a verification it refused without a word and of a file that
// could not be sent, the reasons of a request stopped or left without an
// answer and of a missing file, the refusal of a minus that names its box,
// a country code not in the list, a save the disk refused, a start that
// could not write or open the data, the file dialogs' labels and the backup
// filter, why a submission file was not recorded, a run with no declarant
// chosen, the file kinds of the exchange file dialog, a start whose data
// could not be copied where they can be written or whose copy's folder
// cannot be written (and why), a PDF file or a printer that refused a print run, an
// import line that failed as a party or a lease, the save dialog's title and
// its question before replacing a file, an error file no program could open,
// the question before a submission that runs is stopped, an imported line
// of another declarant, the reasons of a file name too long, taken by a
// folder or refused by the disk, and of a written file that does not read as
// written, the file dialogs' own parts (tool buttons, side panel, file list,
// headings, menus, the question before a deletion, its title and its
// answers), a backup refused as one of the program's own files, what
// blocks a backup, a backup another program left half written, a version
// file's address that is not https, a declarant or
// declaration deleted after it was chosen for a recording, a save that stored
// nothing because another copy of the program changed the record, and what
// another copy of the program deleted or created meanwhile.
constexpr int idsSueltos[] = {411, 412, 413, 414, 415, 420, 421, 422, 423, 424, 425,
                              426, 427, 428, 429, 430, 431, 432, 433, 435, 445, 446, 447, 448, 449,
                              465, 466, 467, 480, 510, 511, 520, 521, 522, 523, 524, 530, 531, 532, 533,
                              545, 546, 547, 560, 561, 562, 563, 564, 565, 566, 590, 591, 600, 601, 602,
                              620, 621, 640, 641, 642, 643, 644, 700,
                              710, 711, 712, 713, 714, 715, 716, 717, 718, 719, 720, 721, 722, 723, 724, 725, 726,
                              727, 728, 729, 730, 731, 732, 733, 734, 735, 736, 737, 738, 739, 740, 741, 742, 743,
                              760, 761, 762, 770, 775, 785, 786, 787, 788, 789, 790, 791, 792, 793, 800, 801};

const TablaCadenas& tabla()
{
    return TablaCadenas::instancia();
}

QString cadena(int id)
{
    return tabla().texto(id);
}

struct TextoEsperado {
    const char* name;
    int id;
    const char* texto;
};

TEST(TablaCadenas, HoldsBothHalvesWithoutGapsAndNothingElse)
{
    EXPECT_EQ(tabla().cantidad(), 2 * (ultimoId - primerId + 1 + int(std::size(idsSueltos))));
    auto ambas = [](int id) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(cadena(id).isEmpty());
        EXPECT_FALSE(cadena(id + desplazamientoEuskera).isEmpty());
    };
    for (int id = primerId; id <= ultimoId; ++id)
        ambas(id);
    for (int id : idsSueltos)
        ambas(id);
}

TEST(TablaCadenas, LanguageOffsetSwitchesTheText)
{
    EXPECT_EQ(cadena(105), QStringLiteral("Aceptar"));
    EXPECT_EQ(cadena(105 + desplazamientoEuskera), QStringLiteral("Ados"));
}

// Texts that other texts or values are joined to: their blanks and
// placeholders are part of the text.
TEST(TablaCadenas, JoinedTextsKeepTheirBlanksAndPlaceholders)
{
    const TextoEsperado casos[] = {
        {"year range, Spanish", 150, "El ejercicio no se encuentra dentro del rango permitido. "},
        {"year range, Basque", 10150, "Ekitaldia ez dago tarte baimenduaren barruan: "},
        {"year bound", 147, "El ejercicio anterior o igual a "},
        {"NIF placeholder, Spanish", 156, "El NIF .......... es erroneo o carece de dígito de control "},
        {"NIF placeholder, Basque", 10156,
         ".......... IFZ honek ez du kontrol digiturik edo kontrol digitua okerra da."},
        {"existing declarant, Basque", 10286,
         "Lehenagotik badago ........... zk.ko IFZ duen aitortzaile bat"},
        {"delete declarant, first half", 312, "¿Está seguro que desea eliminar el declarante: "},
        {"delete declarant, second half", 313, " con todas las declaraciones que pudiera tener?"},
        {"delete declarant, Basque first half", 10312, "Ziur al zaude "},
        {"delete declarant, Basque second half", 10313,
         " aitortzailea deuseztatu nahi duzula, izan ditzakeen aitorpen guztiekin batera?"},
        {"print screen title", 191, "Grabar e Imprimir declaraciones "},
        {"import error", 268, "Se ha producido un error durante la importación de declarantes. "},
        {"no connection", 339,
         "No dispone de conexión a Internet en estos momentos o el servidor se encuentra inactivo "},
        {"no connection, Basque", 10339,
         "Momentu honetan ez daukazu Interneterako konexiorik edo zerbitzaria ez dago atzigarri"},
        {"double blank inside", 385,
         "Los importes trimestres no pueden ser distintos de cero al tratarse de  una operación de caja"},
        {"date layout, Spanish", 124, "dd/mm/yyyy"},
        {"date layout, Basque", 10124, "yyyy/mm/dd"},
        {"access key", 325, "&Preferencias"},
        {"quarter heading, Basque", 10361, "1.H erag zenbate"},
        {"stays in Spanish", 10215,
         "La operación de arrendamiento no puede ser ´X´, al ser la operación ´C´,´D´ o ´E´"},
        {"bad characters", 402, "Caracteres erróneos"},
        {"status joined, Spanish", 405, "El servicio ha respondido con el estado "},
        {"status joined, Basque", 10405, "Zerbitzuak egoera honekin erantzun du: "},
        {"last id", 406, "No se ha podido leer la respuesta del servicio"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cadena(c.id), QString::fromUtf8(c.texto));
    }
    EXPECT_EQ(cadena(156).indexOf(QStringLiteral("..........")), 7);
    EXPECT_EQ(cadena(10156).indexOf(QStringLiteral("..........")), 0);
}

TEST(TablaCadenas, ImportNoticeIsOneLineOfFiveQuotedSentences)
{
    for (int id : {213, 213 + desplazamientoEuskera}) {
        SCOPED_TRACE(id);
        const QString texto = cadena(id);
        EXPECT_FALSE(texto.contains(u'\n'));
        EXPECT_EQ(texto.count(u'\''), 10);
        EXPECT_TRUE(texto.startsWith(u'\''));
        EXPECT_TRUE(texto.endsWith(u'\''));
    }
}

// Ids whose Basque text is fixed elsewhere and does not end as the Spanish one
// does; nothing is joined after them.
const QSet<int> finalLibre = {156, 339};

TEST(TablaCadenas, BasqueKeepsTheBlanksAndAccessKeysOfTheSpanish)
{
    for (int id = primerId; id <= ultimoId; ++id) {
        SCOPED_TRACE(id);
        const QString es = cadena(id);
        const QString eu = cadena(id + desplazamientoEuskera);
        if (es.startsWith(u' ')) {
            EXPECT_TRUE(eu.startsWith(u' '));
        }
        if (es.endsWith(u' ') && !finalLibre.contains(id)) {
            EXPECT_TRUE(eu.endsWith(u' '));
        }
        EXPECT_EQ(es.contains(u'&'), eu.contains(u'&'));
    }
}

// The declarations screen's print captions, which its buttons show and name
// themselves by: nothing stray at their ends in either language.
TEST(TablaCadenas, PrintCaptionsCarryNoStrayBlank)
{
    for (int id : {208, 209, 208 + desplazamientoEuskera, 209 + desplazamientoEuskera}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(cadena(id), cadena(id).trimmed());
    }
}

TEST(TablaCadenas, TextsStayWithinLatin1)
{
    for (int id = primerId; id <= ultimoId; ++id) {
        for (int clave : {id, id + desplazamientoEuskera}) {
            SCOPED_TRACE(clave);
            for (QChar c : cadena(clave))
                EXPECT_LE(c.unicode(), 0xFF);
        }
    }
}

// Texts that are the same in both languages, or that the Basque half keeps in
// Spanish on purpose.
const QSet<int> igualesConocidos = {107, 161, 218, 384, 385, 386, 387, 388, 389};

TEST(TablaCadenas, BasqueHalfIsTranslated)
{
    QList<int> iguales;
    for (int id = primerId; id <= ultimoId; ++id) {
        if (cadena(id) == cadena(id + desplazamientoEuskera))
            iguales.append(id);
    }
    for (int id : iguales) {
        if (!igualesConocidos.contains(id))
            std::cout << "[ warning  ] Basque text " << id + desplazamientoEuskera
                      << " is the same as the Spanish one\n";
    }
    // A handful may read the same; a wholesale copy of the Spanish half may not.
    EXPECT_LE(iguales.size(), igualesConocidos.size() + 3);
}

TEST(TablaCadenas, ParsesTheStoredForm)
{
    const TablaCadenas leida(QStringLiteral(
        "1\tplain\n"
        "2\t  blanks kept  \r\n"
        "3\ttwo\\nlines\\r\\tand \\\\ backslash\n"
        "4\tunknown \\x escape and trailing \\\n"
        "\n"
        "no tab here\n"
        "x5\tbad id\n"
        "6\tfirst\n"
        "6\tsecond\n"
        "7\t\n"));
    const TextoEsperado casos[] = {
        {"plain", 1, "plain"},
        {"blanks", 2, "  blanks kept  "},
        {"escapes", 3, "two\nlines\r\tand \\ backslash"},
        {"unknown escape", 4, "unknown \\x escape and trailing \\"},
        {"repeated id", 6, "first"},
        {"empty text", 7, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(leida.texto(c.id), QString::fromUtf8(c.texto));
    }
    EXPECT_EQ(leida.cantidad(), 6);
}

TEST(TablaCadenas, UnknownIdIsAProgrammingError)
{
    const TablaCadenas vacia{QString()};
    EXPECT_EQ(vacia.cantidad(), 0);
#ifdef QT_NO_DEBUG
    EXPECT_TRUE(vacia.texto(105).isEmpty());
#else
    EXPECT_DEATH(vacia.texto(105), "TablaCadenas");
#endif
}

} // namespace
