/*
 * Turns a libjpeg error code into one line of Portuguese for the user. A switch groups the
 * library's many codes under a few plain causes, and the public function decodes the chosen
 * literal and adds the library's own text when there is some. Nothing is stored between calls.
 */
#include "imaging/JpegErrorText.h"

#include <cstdio>

#include <jpeglib.h>
// jerror.h after jpeglib.h: it numbers the messages that the error manager's msg_code carries.
#include <jerror.h>

namespace zerlok {
namespace {

const char* meaning(int code)
{
    switch (code) {
    case JERR_NO_SOI:
        return "os dados não começam como um arquivo JPEG";
    // Empty input and input that stops too early share one text, since in both the data ran out.
    case JERR_INPUT_EMPTY:
    case JERR_INPUT_EOF:
        return "os dados terminam antes do fim da imagem";
    case JERR_NO_IMAGE:
    case JERR_EMPTY_IMAGE:
        return "o arquivo não contém imagem";
    case JERR_SOS_NO_SOF:
    case JERR_SOF_DUPLICATE:
    case JERR_BAD_LENGTH:
    case JERR_UNKNOWN_MARKER:
        return "a estrutura do arquivo JPEG está danificada";
    case JERR_BAD_HUFF_TABLE:
    case JERR_NO_HUFF_TABLE:
    case JERR_NO_QUANT_TABLE:
    case JERR_MISMATCHED_QUANT_TABLE:
        return "as tabelas de compressão estão danificadas ou ausentes";
    case JERR_BAD_COMPONENT_ID:
    case JERR_BAD_SAMPLING:
    case JERR_BAD_J_COLORSPACE:
    case JERR_COMPONENT_COUNT:
    case JERR_BAD_PROGRESSION:
        return "o cabeçalho da imagem tem valores inválidos";
    case JERR_SOF_UNSUPPORTED:
    case JERR_ARITH_NOTIMPL:
    case JERR_NOT_COMPILED:
    case JERR_BAD_PRECISION:
    case JERR_BAD_DCTSIZE:
        return "a imagem usa um tipo de JPEG que o programa não lê";
    case JERR_IMAGE_TOO_BIG:
    case JERR_WIDTH_OVERFLOW:
        return "a imagem é grande demais";
    // Codes without a case still get a general text, so the caller never receives a null pointer
    // or an empty reason.
    default:
        return "os dados JPEG estão danificados";
    }
}

} // namespace

QString jpegErrorText(int messageCode, const QString& detail)
{
    const QString text = QString::fromUtf8(meaning(messageCode));
    // An empty detail also drops the parentheses, so the text never ends in "()".
    return detail.isEmpty() ? text : text + " (" + detail + ")";
}

} // namespace zerlok
