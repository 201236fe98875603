#include "fontsubstitutions.h"

#include <QFont>
#include <QString>

namespace {

struct Substitution {
    const char *family;     // as the forms and widgets ask for it
    const char *substitute; // the Debian family that takes its place
};

// "Norasi" needs no entry: fonts-tlwg-norasi installs it under that very family name.
// Qt compares family names case-insensitively, so the two spellings of YaHei share one entry;
// both are listed because both occur in the forms.
constexpr Substitution kSubstitutions[] = {
    {"Microsoft YaHei", "WenQuanYi Micro Hei"},
    {"Microsoft Yahei", "WenQuanYi Micro Hei"},
    {"微软雅黑", "WenQuanYi Micro Hei"},
    {"Arial", "Liberation Sans"},
};

} // namespace

void installFontSubstitutions()
{
    // insertSubstitution skips a substitute that is already listed, so a second call is harmless.
    for (const Substitution &s : kSubstitutions)
        QFont::insertSubstitution(QString::fromUtf8(s.family), QString::fromUtf8(s.substitute));
}
