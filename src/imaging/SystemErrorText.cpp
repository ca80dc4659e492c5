/*
 * Maps an errno value to a short Portuguese reason; values without a case, 0 included, return the
 * caller's fallback text.
 */
#include "imaging/SystemErrorText.h"

#include <cerrno>

namespace zerlok {

QString systemErrorText(int errnum, const QString& fallback)
{
    switch (errnum) {
    case ENOENT:
        return QStringLiteral("arquivo ou diretório não encontrado");
    case EACCES:
    case EPERM:
        return QStringLiteral("permissão negada");
    // A used-up quota is reported like a full disk.
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("disco cheio");
    case EROFS:
        return QStringLiteral("sistema de arquivos somente para leitura");
    default:
        return fallback;
    }
}

} // namespace zerlok
