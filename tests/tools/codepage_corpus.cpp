// Writes a language file that holds every byte of an ANSI code page and, for the multi-byte ones,
// every byte above 0x7F before every other byte: the corpus on which both systems' readings are
// compared.
//   codepage-corpus CODEPAGE OUTPUT
// Bytes 1 to 255 stand alone in section [Bytes], entry N holding byte N between "<" and ">";
// section [LeadXX] has entry N holding byte XX before byte N, then ">". Byte 0 would end the
// file's text, so it is left out. The LANGID is a language that writes in the code page.

#include <cstdio>
#include <fstream>
#include <string>

namespace {

struct CodePageLanguage
{
    int codePage;
    int language;
    bool multiByte;
};

constexpr CodePageLanguage Corpora[] = {
    {874, 1054, false},  {932, 1041, true},   {936, 2052, true},   {949, 1042, true},
    {950, 1028, true},   {1250, 1029, false}, {1251, 1049, false}, {1252, 1033, false},
    {1253, 1032, false}, {1254, 1055, false}, {1255, 1037, false}, {1256, 1025, false},
    {1257, 1061, false}, {1258, 1066, false},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: codepage-corpus CODEPAGE OUTPUT\n", stderr);
        return 2;
    }
    const int codePage = std::stoi(argv[1]);
    for (const CodePageLanguage& corpus : Corpora) {
        if (corpus.codePage != codePage)
            continue;
        std::string text = "LANGID=" + std::to_string(corpus.language) + "\r\n[Bytes]\r\n";
        for (int byte = 1; byte < 256; ++byte)
            text += std::to_string(byte) + "=<" + char(byte) + ">\r\n";
        // Every byte that is not ASCII before every byte: all lead bytes and all pairs.
        for (int lead = 0x80; corpus.multiByte && lead <= 0xFF; ++lead) {
            char name[16];
            std::snprintf(name, sizeof name, "[Lead%02X]\r\n", lead);
            text += name;
            for (int second = 1; second < 256; ++second)
                text += std::to_string(second) + "=" + char(lead) + char(second) + ">\r\n";
        }
        std::ofstream(argv[2], std::ios::binary) << text;
        return 0;
    }
    std::fputs("codepage-corpus: not an ANSI code page\n", stderr);
    return 2;
}
