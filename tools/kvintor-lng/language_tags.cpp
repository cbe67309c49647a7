/*
 * Maps Windows language identifiers to and from language_TERRITORY tags through one table,
 * KnownTags, searched in order. LanguageTag looks up an identifier and falls back to the first
 * entry of the same primary language. LanguageOfTag looks up a tag and falls back to the first
 * entry with the same language letters. TagAdmits uses LanguageTag to decide whether a tag fits an
 * identifier. All tags compare through SameTag, which ignores a code set or modifier, letter case
 * and the choice of '_' or '-'.
 */
#include "language_tags.h"

#include "base/ascii.h"

#include <algorithm>

namespace {

struct KnownTag
{
    LANGID language;
    std::string_view tag; // language_TERRITORY; the first of a language is its main one
};

// The public Windows language identifiers of the languages translators most often work in.
constexpr KnownTag KnownTags[] = {
    {0x0436, "af_ZA"}, {0x041C, "sq_AL"}, {0x0401, "ar_SA"},  {0x0801, "ar_IQ"}, {0x0C01, "ar_EG"},
    {0x042B, "hy_AM"}, {0x042C, "az_AZ"}, {0x042D, "eu_ES"},  {0x0423, "be_BY"}, {0x0445, "bn_IN"},
    {0x141A, "bs_BA"}, {0x047E, "br_FR"}, {0x0402, "bg_BG"},  {0x0403, "ca_ES"}, {0x0804, "zh_CN"},
    {0x0404, "zh_TW"}, {0x0C04, "zh_HK"}, {0x1004, "zh_SG"},  {0x1404, "zh_MO"}, {0x041A, "hr_HR"},
    {0x0405, "cs_CZ"}, {0x0406, "da_DK"}, {0x0413, "nl_NL"},  {0x0813, "nl_BE"}, {0x0409, "en_US"},
    {0x0809, "en_GB"}, {0x0C09, "en_AU"}, {0x1009, "en_CA"},  {0x1409, "en_NZ"}, {0x1809, "en_IE"},
    {0x0425, "et_EE"}, {0x0438, "fo_FO"}, {0x0464, "fil_PH"}, {0x040B, "fi_FI"}, {0x040C, "fr_FR"},
    {0x080C, "fr_BE"}, {0x0C0C, "fr_CA"}, {0x100C, "fr_CH"},  {0x140C, "fr_LU"}, {0x0462, "fy_NL"},
    {0x0456, "gl_ES"}, {0x0437, "ka_GE"}, {0x0407, "de_DE"},  {0x0807, "de_CH"}, {0x0C07, "de_AT"},
    {0x1007, "de_LU"}, {0x1407, "de_LI"}, {0x0408, "el_GR"},  {0x0447, "gu_IN"}, {0x040D, "he_IL"},
    {0x0439, "hi_IN"}, {0x040E, "hu_HU"}, {0x040F, "is_IS"},  {0x0421, "id_ID"}, {0x083C, "ga_IE"},
    {0x0410, "it_IT"}, {0x0810, "it_CH"}, {0x0411, "ja_JP"},  {0x044B, "kn_IN"}, {0x043F, "kk_KZ"},
    {0x0453, "km_KH"}, {0x0412, "ko_KR"}, {0x0440, "ky_KG"},  {0x0454, "lo_LA"}, {0x0426, "lv_LV"},
    {0x0427, "lt_LT"}, {0x046E, "lb_LU"}, {0x042F, "mk_MK"},  {0x043E, "ms_MY"}, {0x044C, "ml_IN"},
    {0x043A, "mt_MT"}, {0x044E, "mr_IN"}, {0x0450, "mn_MN"},  {0x0461, "ne_NP"}, {0x0414, "nb_NO"},
    {0x0814, "nn_NO"}, {0x0482, "oc_FR"}, {0x0429, "fa_IR"},  {0x0415, "pl_PL"}, {0x0416, "pt_BR"},
    {0x0816, "pt_PT"}, {0x0446, "pa_IN"}, {0x0418, "ro_RO"},  {0x0417, "rm_CH"}, {0x0419, "ru_RU"},
    {0x0C1A, "sr_RS"}, {0x045B, "si_LK"}, {0x041B, "sk_SK"},  {0x0424, "sl_SI"}, {0x0C0A, "es_ES"},
    {0x080A, "es_MX"}, {0x2C0A, "es_AR"}, {0x540A, "es_US"},  {0x0441, "sw_KE"}, {0x041D, "sv_SE"},
    {0x081D, "sv_FI"}, {0x0428, "tg_TJ"}, {0x0449, "ta_IN"},  {0x0444, "tt_RU"}, {0x044A, "te_IN"},
    {0x041E, "th_TH"}, {0x041F, "tr_TR"}, {0x0442, "tk_TM"},  {0x0422, "uk_UA"}, {0x0420, "ur_PK"},
    {0x0443, "uz_UZ"}, {0x042A, "vi_VN"}, {0x0452, "cy_GB"},  {0x0434, "xh_ZA"}, {0x0435, "zu_ZA"},
};

std::string_view PrimaryOf(std::string_view tag)
{
    // Everything before the first '_' or '-': "de_AT" gives "de", and a bare "de" stays "de".
    return tag.substr(0, tag.find_first_of("_-"));
}

// language_TERRITORY of a tag as written, without a code set or modifier.
std::string_view LanguageAndTerritory(std::string_view tag)
{
    // "de_AT.UTF-8" gives "de_AT"; "de@euro" gives "de".
    return tag.substr(0, tag.find_first_of(".@"));
}

bool SameTag(std::string_view a, std::string_view b)
{
    a = LanguageAndTerritory(a);
    b = LanguageAndTerritory(b);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Either separator matches the other at the same place, so "de-at" equals "de_AT".
        const bool separators = (a[i] == '_' || a[i] == '-') && (b[i] == '_' || b[i] == '-');
        if (!separators && AsciiLowerCode(a[i]) != AsciiLowerCode(b[i]))
            return false;
    }
    return true;
}

} // namespace

std::string LanguageTag(LANGID language, char separator)
{
    std::string tag;
    // No break here, so the last entry with that identifier wins.
    for (const KnownTag& known : KnownTags)
        if (known.language == language)
            tag = known.tag;
    if (tag.empty())
        for (const KnownTag& known : KnownTags)
            if ((known.language & 0x3FF) == (language & 0x3FF)) {
                tag = PrimaryOf(known.tag);
                break;
            }
    // The table writes '_', so this is where '-' goes in for XLIFF.
    std::replace(tag.begin(), tag.end(), '_', separator);
    return tag;
}

std::optional<LANGID> LanguageOfTag(std::string_view tag)
{
    // An exact match comes first, in table order: "de_AT.UTF-8" and "DE-at" both give 0x0C07.
    for (const KnownTag& known : KnownTags)
        if (SameTag(known.tag, tag))
            return known.language;
    // Otherwise the first entry with the same language letters, the main one, wins: "de_XX" and
    // "de" both give 0x0407.
    const std::string_view primary = PrimaryOf(LanguageAndTerritory(tag));
    for (const KnownTag& known : KnownTags)
        if (SameTag(PrimaryOf(known.tag), primary))
            return known.language;
    return std::nullopt;
}

bool TagAdmits(std::string_view tag, LANGID language)
{
    // For an identifier the table does not know, exact is empty, so only a tag with nothing before
    // any '.' or '@' is admitted.
    const std::string exact = LanguageTag(language, '_');
    if (SameTag(tag, exact))
        return true;
    const std::string_view bare = LanguageAndTerritory(tag);
    // A tag with a territory must match exactly; one without a territory needs only the same
    // language letters.
    return bare.find_first_of("_-") == std::string_view::npos && SameTag(bare, PrimaryOf(exact));
}
