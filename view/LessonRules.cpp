// Learning-course step rules (see LessonRules.h).
#include "view/LessonRules.h"

namespace lesson
{

QString StepText(const DefLessonStep &step, int language)
{
    if (language == 2)
        return step.text_fr;
    if (language == 3)
        return step.text_es;
    return step.text_en;
}

std::optional<bool> SwitchValue(const QString &value)
{
    if (value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<double> PositiveNumber(const QString &value)
{
    bool ok = false;
    const double v = value.trimmed().toDouble(&ok);
    if (!ok || !(v > 0.0))
        return std::nullopt;
    return v;
}

Progress AfterText(int step, bool fresh, bool textEmpty, bool speech, bool skipForSensors)
{
    Progress p{step, fresh, false};
    bool moved = false;
    if (p.fresh && speech) {
        if (!textEmpty) {
            p.speak = true;
            p.fresh = false;
        } else {
            p.step = step + 1;
            p.fresh = true;
            moved = true;
        }
    }
    // The moved flag keeps a fresh step with empty text that also lacks its sensors from advancing
    // twice: step 4 goes to 5, not 6. A step just spoken still advances here, with speak left true
    // and fresh set again for the new step.
    if (skipForSensors && !moved) {
        p.step = step + 1;
        p.fresh = true;
    }
    return p;
}

} // namespace lesson
