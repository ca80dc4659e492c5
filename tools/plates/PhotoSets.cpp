/*
 * Turns a condition, a family's loaded faces and an index into a full recipe for one photo,
 * without drawing it. The arguments are hashed into one seed, a base recipe is drawn from that
 * seed, and the condition then overrides the fields it concerns. Text and lettering use generators
 * of their own, seeded from neighbouring values, so extra draws in one do not disturb the other.
 * The numeric order of the conditions matters, since names, the list of conditions and the plate
 * test all rely on it.
 */
#include "PhotoSets.h"

#include <random>

namespace zerlok::plates {
namespace {

// The distribution is made anew for each draw and carries nothing over. Its algorithm is left to
// the standard library, so a seed repeats its values only with the same library.
double uniform(std::mt19937_64& random, double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(random);
}

// Each step can be undone, so different inputs give different outputs, while neighbours such as
// seed + 1 and seed + 2 end up far apart.
std::uint64_t mix(std::uint64_t x)
{
    x = (x ^ (x >> 33)) * 0xFF51AFD7ED558CCDull;
    x = (x ^ (x >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return x ^ (x >> 33);
}

} // namespace

const char* conditionName(Condition condition)
{
    // Indexed by the enumerator's number, so the 15 names must follow the enum's order and the
    // argument must be a declared condition.
    static const char* const names[] = {"base",  "small 14-60 px", "rotation 10 deg", "perspective", "Gaussian blur",
                                        "motion blur", "noise", "JPEG q30-95", "night", "dirt", "sticker on car",
                                        "one character covered", "no plate: windows", "no plate: stickers",
                                        "no plate: car lettering"};
    return names[static_cast<int>(condition)];
}

bool expectsPlate(Condition condition)
{
    // Covered and all after it count as having nothing to read, so a new condition with a readable
    // plate must be placed before Covered.
    return condition < Condition::Covered;
}

const std::vector<Condition>& allConditions()
{
    static const std::vector<Condition> all = [] {
        std::vector<Condition> c;
        // Lettering must stay the last enumerator, or those after it would be left out.
        for (int i = 0; i <= static_cast<int>(Condition::Lettering); ++i)
            c.push_back(static_cast<Condition>(i));
        return c;
    }();
    return all;
}

Lettering letteringFor(const FontFace& face, std::uint64_t seed)
{
    std::mt19937_64 random(mix(seed));
    Lettering l;
    l.face = &face;
    // Half the plates narrow and heavy like road plates, half in the face as it is.
    const bool roadLike = uniform(random, 0, 1) < 0.5;
    l.condense = roadLike ? uniform(random, 0.55, 0.8) : uniform(random, 0.8, 1.0);
    // At a capital height of 96, drawText() turns these shares into a growth of 1 to 5 pixels for
    // road-like plates and 0 to 2 for the others.
    l.embolden = roadLike ? uniform(random, 0.01, 0.05) : uniform(random, 0, 0.02);
    l.spacing = uniform(random, 0.05, 0.2);
    l.capShare = uniform(random, 0.44, 0.52);
    return l;
}

std::string plateText(std::uint64_t seed, bool mercosul)
{
    std::mt19937_64 random(mix(seed));
    const auto letter = [&] { return static_cast<char>('A' + random() % 26); };
    const auto digit = [&] { return static_cast<char>('0' + random() % 10); };
    std::string t{letter(), letter(), letter(), digit()};
    // Either branch makes one draw, so with the same seed both forms share the other six
    // characters.
    t += mercosul ? letter() : digit();
    t += digit();
    t += digit();
    return t;
}

PhotoRecipe photoRecipe(Condition condition, const std::vector<const FontFace*>& faces, int index, bool large)
{
    // `faces` must not be empty. Unsigned arithmetic wraps, so large or negative indices still
    // give a defined seed.
    const std::uint64_t seed = mix(static_cast<std::uint64_t>(condition) * 1000003u + static_cast<std::uint64_t>(index) * 7919u +
                                   (large ? 17 : 0) + std::hash<std::string>{}(faces.front()->file()));
    std::mt19937_64 random(seed);
    PhotoRecipe s;
    s.seed = seed;
    s.width = large ? 1600 : 752;
    s.height = large ? 1200 : 480;
    const int form = static_cast<int>(random() % 3);
    s.form = static_cast<PlateForm>(form);
    s.text = plateText(seed + 1, s.form == PlateForm::Mercosul);
    s.lettering = letteringFor(*faces[random() % faces.size()], seed + 2);
    // Each draw advances the generator, so adding or reordering one changes the fields drawn after
    // it.
    s.plateHeight = uniform(random, 20, large ? 60 : 50);
    s.angle = uniform(random, -3, 3);
    s.perspective = uniform(random, -0.05, 0.05);
    s.noise = uniform(random, 2, 5);
    // Truncation gives whole qualities from 80 to 95.
    s.quality = static_cast<int>(uniform(random, 80, 96));
    s.building = uniform(random, 0, 1) < 0.3;
    switch (condition) {
    case Condition::Base:
        break;
    case Condition::Small:
        s.plateHeight = uniform(random, 14, large ? 60 : 50);
        break;
    case Condition::Rotation:
        s.angle = uniform(random, -10, 10);
        break;
    case Condition::Perspective:
        // The magnitude starts at 0.08, clear of the base range of 0.05 either way.
        s.perspective = (random() % 2 ? 1 : -1) * uniform(random, 0.08, 0.25);
        break;
    case Condition::Blur:
        s.blur = uniform(random, 0.8, 1.6);
        break;
    case Condition::Motion:
        s.motion = uniform(random, 3, 7.99);
        break;
    case Condition::Noise:
        s.noise = uniform(random, 8, 16);
        break;
    case Condition::Jpeg:
        s.quality = static_cast<int>(uniform(random, 30, 96));
        break;
    case Condition::Night:
        s.night = true;
        break;
    case Condition::Dirt:
        s.dirt = true;
        break;
    case Condition::Sticker:
        s.sticker = true;
        break;
    case Condition::Covered:
        s.coveredCharacter = static_cast<int>(random() % 7);
        break;
    case Condition::Windows:
        s.plate = false;
        s.building = true;
        s.noCar = true;
        break;
    case Condition::Stickers:
        s.plate = false;
        s.sticker = true;
        break;
    case Condition::Lettering:
        s.plate = false;
        s.building = true;
        break;
    }
    return s;
}

} // namespace zerlok::plates
