#include "FontFamilies.h"

namespace zerlok::plates {
namespace {

// The prefixes end in a slash because the table appends relative paths to them directly. They are
// built during static initialisation, so the first call of fontFamilies() belongs in main() or
// later, not in the initialiser of another file's global.
const std::string kTrueType = "/usr/share/fonts/truetype/";
const std::string kOpenType = "/usr/share/fonts/opentype/";
const std::string kTexGyre = "/usr/share/texmf/fonts/opentype/public/tex-gyre/";

// Takes its strings by value and moves them on, so the temporaries made for a table entry are not
// copied again here. The returned braces fill FontFamily by position, so a member added to or
// reordered in that struct must be matched here.
FontFamily family(std::string name, FamilyUse use, std::vector<std::string> files)
{
    return {std::move(name), use, std::move(files)};
}

std::vector<FontFamily> allFamilies()
{
    using enum FamilyUse;
    const std::string& tt = kTrueType;
    const std::string& ot = kOpenType;
    return {
        // Training: bold sans, condensed, DIN-like and mono faces. Faces of one lineage (the metric
        // clones, a face and its forks) are one family.
        family("DejaVu", Training, {tt + "dejavu/DejaVuSans-Bold.ttf", tt + "dejavu/DejaVuSans.ttf",
                                    tt + "dejavu/DejaVuSansCondensed-Bold.ttf", tt + "dejavu/DejaVuSansMono-Bold.ttf",
                                    tt + "hack/Hack-Bold.ttf"}),
        family("Liberation/Arimo", Training, {tt + "liberation/LiberationSans-Bold.ttf", tt + "liberation/LiberationSansNarrow-Bold.ttf",
                                              tt + "liberation/LiberationMono-Bold.ttf", tt + "croscore/Arimo-Bold.ttf",
                                              tt + "croscore/Cousine-Bold.ttf"}),
        family("Nimbus/Heros/FreeSans", Training, {ot + "urw-base35/NimbusSans-Bold.otf", ot + "urw-base35/NimbusSansNarrow-Bold.otf",
                                                   tt + "freefont/FreeSansBold.ttf", kTexGyre + "texgyreheros-bold.otf",
                                                   kTexGyre + "texgyreheroscn-bold.otf"}),
        family("Roboto", Training, {tt + "roboto/unhinted/RobotoTTF/Roboto-Bold.ttf", tt + "roboto/unhinted/RobotoTTF/Roboto-Medium.ttf",
                                    tt + "roboto/unhinted/RobotoCondensed-Bold.ttf"}),
        family("Open Sans/Noto Mono", Training, {tt + "open-sans/OpenSans-Bold.ttf", tt + "open-sans/OpenSans-CondBold.ttf",
                                                 tt + "noto/NotoSansMono-Bold.ttf"}),
        family("Lato", Training, {tt + "lato/Lato-Bold.ttf", tt + "lato/Lato-Black.ttf"}),
        family("Cantarell", Training, {ot + "cantarell/Cantarell-Bold.otf"}),
        family("Go", Training, {"/usr/share/fonts/fonts-go/Go-Bold.ttf", "/usr/share/fonts/fonts-go/Go-Mono-Bold.ttf",
                                "/usr/share/fonts/fonts-go/Go-Medium.ttf"}),
        family("JetBrains Mono", Training, {tt + "jetbrains-mono/JetBrainsMono-Bold.ttf", tt + "jetbrains-mono/JetBrainsMono-ExtraBold.ttf"}),
        family("Fira Code", Training, {tt + "firacode/FiraCode-Bold.ttf"}),
        family("Inconsolata", Training, {tt + "inconsolata/Inconsolata.otf"}),
        family("Bebas Neue", Training, {ot + "bebas-neue/BebasNeue-Bold.otf", ot + "bebas-neue/BebasNeue-Regular.otf"}),
        family("Yanone Kaffeesatz", Training, {ot + "yanone-kaffeesatz/YanoneKaffeesatz-Bold.otf"}),
        family("Dosis", Training, {ot + "dosis/Dosis-Bold.otf", ot + "dosis/Dosis-ExtraBold.otf"}),
        family("Inter", Training, {ot + "inter/Inter-Bold.otf", ot + "inter/Inter-ExtraBold.otf"}),
        family("Clear Sans", Training, {tt + "clear-sans/ClearSans-Bold.ttf", tt + "clear-sans/ClearSans-Medium.ttf"}),
        family("League Spartan", Training, {ot + "league-spartan/LeagueSpartan-Bold.otf"}),
        family("OCR-B", Training, {ot + "ocr-b/OCRB.otf"}),
        family("Comfortaa", Training, {tt + "comfortaa/Comfortaa-Bold.ttf"}),
        family("Quicksand", Training, {tt + "quicksand/Quicksand-Bold.ttf"}),
        family("Tuffy", Training, {tt + "tuffy/Tuffy_Bold.ttf"}),
        family("Oxygen", Training, {tt + "oxygen/Oxygen-Sans-Bold.ttf", tt + "oxygen/OxygenMono-Regular.ttf"}),
        family("Sora", Training, {ot + "sora/Sora-Bold.otf"}),
        family("Anonymous Pro", Training, {tt + "anonymous-pro/Anonymous Pro B.ttf"}),
        family("Jura", Training, {ot + "jura/Jura-Bold.otf"}),
        family("Monoid", Training, {tt + "monoid/Monoid-Bold.ttf"}),
        family("3270", Training, {tt + "3270/3270Condensed-Regular.ttf", tt + "3270/3270-Regular.ttf"}),
        family("Agave", Training, {tt + "agave/agave-b-autohinted.ttf"}),
        family("OpenDIN", Training, {tt + "opendin/OSP-DIN.ttf"}),
        family("PT Sans", Training, {tt + "paratype/PTS75F.ttf", tt + "paratype/PTN77F.ttf", tt + "paratype/PTM75F.ttf"}),
        family("Universalis", Training, {tt + "adf/UniversalisADFStd-Bold.otf", tt + "adf/UniversalisADFStd-BoldCond.otf"}),
        family("Switzera", Training, {tt + "adf/SwitzeraADF-Bold.otf", tt + "adf/SwitzeraADF-BoldCond.otf"}),
        family("Hermit", Training, {tt + "hermit/Hermit-bold.otf"}),
        family("Fantasque Sans Mono", Training, {ot + "fantasque-sans/LargeLineHeight/OTF/FantasqueSansMono-Bold.otf"}),
        family("Monofur", Training, {tt + "monofur/monof55.ttf"}),
        family("Andika", Training, {tt + "andika/Andika-Bold.ttf"}),
        family("Carlito", Training, {tt + "crosextra/Carlito-Bold.ttf"}),
        family("Allerta", Training, {ot + "allerta/allerta_medium.otf"}),
        family("M+", Training, {ot + "mplus/Mplus1-Bold.otf", ot + "mplus/Mplus1Code-Bold.otf"}),
        family("Tlwg Typo", Training, {tt + "tlwg/TlwgTypo-Bold.ttf"}),
        // The cameras' own plate faces: the dot font they print, and the simulator's realistic
        // plate face (DejaVu Sans Bold, also in the DejaVu family above).
        family("Camera dot font", Training, {FontFace::kDotFont}),
        // Row training: faces that only the row network learns from, of new lineages and of training
        // ones (Tlwg Typist, Roboto Slab, VL Gothic of M+, Noto Sans of Open Sans, Aerial of
        // Liberation, Waree of DejaVu).
        family("Loma", RowTraining, {ot + "tlwg/Loma-Bold.otf", ot + "tlwg/Loma.otf"}),
        family("Garuda", RowTraining, {ot + "tlwg/Garuda-Bold.otf"}),
        family("Tlwg Typist", RowTraining, {ot + "tlwg/TlwgTypist-Bold.otf"}),
        family("Dustismo", RowTraining, {tt + "dustin/Dustismo_Roman_Bold.ttf", tt + "dustin/Dustismo.ttf"}),
        family("Eurofurence", RowTraining, {tt + "eurofurence/eurof75.ttf", tt + "eurofurence/eurofc75.ttf"}),
        family("Roboto Slab", RowTraining, {ot + "roboto/slab/RobotoSlab-Bold.otf"}),
        family("Comic Neue", RowTraining, {ot + "comic-neue/ComicNeue-Bold.otf"}),
        family("OpenDyslexic", RowTraining, {ot + "opendyslexic/OpenDyslexic-Bold.otf"}),
        family("VL Gothic", RowTraining, {tt + "vlgothic/VL-Gothic-Regular.ttf", tt + "vlgothic/VL-PGothic-Regular.ttf"}),
        family("Noto Sans", RowTraining, {tt + "noto/NotoSans-Bold.ttf", tt + "noto/NotoSansDisplay-Bold.ttf"}),
        family("Engadget", RowTraining, {tt + "engadget/Engadget.ttf"}),
        family("Aerial", RowTraining, {tt + "arkpandora/AerialBd.ttf", tt + "arkpandora/AerialMonoBd.ttf"}),
        family("URW Gothic", RowTraining, {ot + "urw-base35/URWGothic-Demi.otf", tt + "uralic/gothub__.ttf"}),
        family("Spleen", RowTraining, {ot + "spleen/spleen-16x32.otf"}),
        family("IPA Gothic", RowTraining, {ot + "ipafont-gothic/ipag.ttf", ot + "ipafont-gothic/ipagp.ttf"}),
        family("Sawarabi Gothic", RowTraining, {tt + "sawarabi-gothic/sawarabi-gothic-medium.ttf"}),
        family("Damase", RowTraining, {tt + "mph-2b-damase/damase.ttf"}),
        family("Lexi Gulim", RowTraining, {tt + "lexi/LexiGulim.ttf"}),
        family("Waree", RowTraining, {ot + "tlwg/Waree-Bold.otf"}),
        // Tuning: the acceptance threshold is chosen on photos in these.
        family("Cabin", Tuning, {ot + "cabin/Cabin-Bold.otf", ot + "cabin/Cabin-SemiBold.otf"}),
        family("Karla", Tuning, {tt + "karla/Karla-Bold.otf", tt + "karla/Karla-ExtraBold.otf"}),
        family("B612", Tuning, {ot + "b612/B612-Bold.otf", ot + "b612/B612Mono-Bold.otf"}),
        family("Play", Tuning, {tt + "play/Play-Bold.ttf"}),
        family("League Mono", Tuning, {ot + "league-mono/LeagueMono-CondensedBold.otf", ot + "league-mono/LeagueMono-Bold.otf"}),
        family("Beteckna", Tuning, {tt + "beteckna/BetecknaGS-Bold.ttf", tt + "beteckna/BetecknaGSCondensed-Bold.ttf"}),
        // Held out: the benchmark's figures, never seen in training or tuning. Road-sign faces
        // (the narrow highway series, routed sign lettering), a signage face, a mono and a sans.
        family("Roadgeek 2014", HeldOut, {tt + "roadgeek/RG2014B.ttf", tt + "roadgeek/RG2014C.ttf", tt + "roadgeek/RG2014D.ttf",
                                          tt + "roadgeek/RG2014E.ttf"}),
        family("Routed Gothic", HeldOut, {tt + "routed-gothic/routed-gothic-narrow.ttf", tt + "routed-gothic/routed-gothic.ttf"}),
        family("National Park", HeldOut, {ot + "national-park/NationalPark-Heavy.otf", ot + "national-park/NationalPark-Regular.otf"}),
        family("Tiresias", HeldOut, {tt + "tiresias/tiresias_signfont.ttf", tt + "tiresias/tiresias_lpfont_bold.ttf"}),
        family("mononoki", HeldOut, {tt + "mononoki/mononoki-Bold.ttf"}),
        family("Manrope", HeldOut, {tt + "manrope/Manrope-Bold.ttf", tt + "manrope/Manrope-ExtraBold.ttf"}),
        // The second held-out set: a humanist sans with condensed faces, a flared sans, a
        // grotesque with a demi-condensed face, a mono face.
        family("Gillius", SecondHeldOut, {tt + "adf/GilliusADF-Bold.otf", tt + "adf/GilliusADF-BoldCond.otf",
                                          tt + "adf/GilliusADFNo2-Bold.otf", tt + "adf/GilliusADFNo2-BoldCond.otf"}),
        family("CMU Sans Serif", SecondHeldOut, {tt + "cmu/cmunsx.ttf", tt + "cmu/cmunssdc.ttf"}),
        family("Linux Biolinum", SecondHeldOut, {ot + "linux-libertine/LinBiolinum_RB.otf"}),
        family("D2Coding", SecondHeldOut, {tt + "naver-d2coding/D2Coding-Ver1.3.2-20180524-all.ttc"}),
        // The third: technical lettering after ISO 3098, a universal-design gothic with a
        // proportional face, a machine-readable mono face with a condensed one.
        family("osifont", ThirdHeldOut, {tt + "osifont/osifont.ttf"}),
        family("BIZ UDGothic", ThirdHeldOut, {tt + "bizud-gothic/BIZUDGothic-Bold.ttf", tt + "bizud-gothic/BIZUDPGothic-Bold.ttf"}),
        family("OCR-A", ThirdHeldOut, {tt + "ocr-a/OCRABold.ttf", tt + "ocr-a/OCRACondensed.ttf"}),
        // The fourth: a humanist sans, a sans averaged from many faces, a monospaced sans, a
        // geometric face drawn on a millimetre grid.
        family("Junction", FourthHeldOut, {ot + "junction/Junction.otf"}),
        family("Averia Sans", FourthHeldOut, {tt + "averia-gwf/AveriaSansGWF-Bold.ttf"}),
        family("Courier Prime Sans", FourthHeldOut, {ot + "courier-prime/Courier Prime Sans Bold.otf"}),
        family("Millimetre", FourthHeldOut, {ot + "millimetre/millimetreA Bold 01.otf", ot + "millimetre/millimetreA Extrablack 01.otf"}),
        // The fifth: a Korean font's bold sans, a rounded square sans, a Greek humanist sans, a Thai
        // font's rounded sans.
        family("UnDotum", FifthHeldOut, {tt + "unfonts-core/UnDotumBold.ttf", tt + "unfonts-core/UnDotum.ttf"}),
        family("Okolaks", FifthHeldOut, {tt + "okolaks/okolaksBold.ttf"}),
        family("GFS Neohellenic", FifthHeldOut, {ot + "neohellenic/GFSNeohellenicBold.otf"}),
        family("Umpush", FifthHeldOut, {ot + "tlwg/Umpush-Bold.otf"}),
        // The sixth: a Korean font's light sans, a Thai font's geometric sans, two Malayalam fonts'
        // sans (a rounded one and a plain one).
        family("Baekmuk Dotum", SixthHeldOut, {tt + "baekmuk/dotum.ttf", tt + "baekmuk/gulim.ttf"}),
        family("Sawasdee", SixthHeldOut, {ot + "tlwg/Sawasdee-Bold.otf"}),
        family("Manjari", SixthHeldOut, {ot + "malayalam/Manjari-Bold.otf"}),
        family("Gayathri", SixthHeldOut, {ot + "malayalam/Gayathri-Bold.otf"}),
        // The seventh: a CJK font's humanist sans (its Latin of the Source Sans lineage), a Korean
        // brand font's heavy square sans, a Sinhala font's condensed square sans, a Japanese pop
        // gothic.
        family("Noto Sans CJK", SeventhHeldOut, {ot + "noto/NotoSansCJK-Bold.ttc", ot + "noto/NotoSansCJK-Regular.ttc"}),
        family("BM DoHyeon", SeventhHeldOut, {tt + "woowa-bm/BMDOHYEON_ttf.ttf"}),
        family("Gemunu Libre", SeventhHeldOut, {ot + "gemunu-libre/GemunuLibre-Bold.otf", ot + "gemunu-libre/GemunuLibre-ExtraBold.otf"}),
        family("RocknRoll One", SeventhHeldOut, {tt + "rocknroll/RocknRollOne-Regular.ttf"}),
    };
}

} // namespace

// The reference stays good until the program ends, and since nothing changes the vector after it
// is built, pointers to its entries stay good too.
const std::vector<FontFamily>& fontFamilies()
{
    // A local static is initialised on the first call, and once only even if several threads
    // arrive together. This step just builds names and paths; the faces themselves are made in
    // loadFaces().
    static const std::vector<FontFamily> all = allFamilies();
    return all;
}

// Copies the matching entries in table order, so the caller may keep or alter the result without
// touching the shared table. A use that no family has gives an empty vector.
std::vector<FontFamily> familiesFor(FamilyUse use)
{
    std::vector<FontFamily> chosen;
    for (const FontFamily& f : fontFamilies())
        if (f.use == use)
            chosen.push_back(f);
    return chosen;
}

// Each face is built on the heap and owned by `owned`, while `faces` lists the same objects at the
// same positions for callers that only read. The result can be moved but not copied, because it
// holds unique_ptrs.
LoadedFaces loadFaces(const FontFamily& family)
{
    LoadedFaces loaded;
    // A file that does not load is dropped without a message, and its face is destroyed at the end
    // of the if statement. Later faces then move up: if the first of three files fails, the second
    // becomes faces[0]. Callers must allow for an empty result, as photoRecipe() needs at least
    // one face.
    for (const std::string& file : family.files)
        if (auto face = std::make_unique<FontFace>(file); face->loaded()) {
            // The plain pointer has to be taken before the move on the next line, which leaves
            // `face` null.
            loaded.faces.push_back(face.get());
            loaded.owned.push_back(std::move(face));
        }
    // Returning or moving the struct hands over the vectors' contents without relocating the
    // faces, so the pointers in `faces` still match `owned`.
    return loaded;
}

const char* useName(FamilyUse use)
{
    switch (use) {
    case FamilyUse::Training:
        return "training";
    case FamilyUse::RowTraining:
        return "row network's training";
    case FamilyUse::Tuning:
        return "tuning";
    case FamilyUse::SecondHeldOut:
        return "held out, second set";
    case FamilyUse::ThirdHeldOut:
        return "held out, third set";
    case FamilyUse::FourthHeldOut:
        return "held out, fourth set";
    case FamilyUse::FifthHeldOut:
        return "held out, fifth set";
    case FamilyUse::SixthHeldOut:
        return "held out, sixth set";
    case FamilyUse::SeventhHeldOut:
        return "held out, seventh set";
    default:
        return "held out";
    }
}

} // namespace zerlok::plates
