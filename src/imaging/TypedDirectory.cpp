/*
 * Joins a typed folder and a file name after dropping one trailing separator from the folder.
 */
#include "imaging/TypedDirectory.h"

namespace zerlok {

QString typedDirectory(const QString& text)
{
    // A single character is kept, so "/" stays the root.
    if (text.size() > 1 && (text.endsWith('/') || text.endsWith('\\')))
        return text.chopped(1);
    return text;
}

QString fileInTypedDirectory(const QString& text, const QString& name)
{
    const QString directory = typedDirectory(text);
    // The root already ends in "/": "/" and "x" give "/x".
    return directory.endsWith('/') ? directory + name : directory + '/' + name;
}

} // namespace zerlok
