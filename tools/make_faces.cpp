// Writes the six die-face pictures (face1.xpm ... face6.xpm) and the program icon
// (MAINICON.xpm, and MAINICON.ico for the Windows program's icon resource) into the folder
// given on the command line. Every picture is 32x32 and drawn in colours of the standard
// 16-colour palette; the program icon's rounded corners are transparent.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int Size = 32;
constexpr int PipSize = 7;

// Indexes into the standard 16-colour palette below.
enum Colour : std::uint8_t {
    Black = 0,
    Navy = 4,
    Blue = 12,
    Cyan = 14,
    White = 15,
};

// Standard 16-colour palette as 0xRRGGBB, in index order.
constexpr std::array<std::uint32_t, 16> Palette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// A 32x32 picture, indexed [y][x] with (0,0) the top-left pixel.
struct Picture {
    std::array<std::array<std::uint8_t, Size>, Size> colour{};
    std::array<std::array<bool, Size>, Size> transparent{};
};

// Top-left corner of a pip's 7x7 box.
struct PipBox {
    int x;
    int y;
};

// The character that stands for each colour in the pictures' text, by palette index, so
// that a face reads as a drawing: '#' black pips and frame on a '.' white field. The logo
// is 'n' navy, 'b' blue and 'c' cyan; the colours no picture uses have keys of their own.
constexpr std::string_view Keys = "#123n56789ABbDc.";
static_assert(Keys.size() == Palette.size());

constexpr char TransparentKey = ' ';

std::string hexColour(std::uint32_t rgb)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4)
        text += digits[(rgb >> shift) & 0xF];
    return text;
}

// The colours a picture uses, in palette order, and whether any pixel is transparent.
std::vector<std::uint8_t> coloursUsed(const Picture &picture, bool &anyTransparent)
{
    std::array<bool, Palette.size()> used{};
    anyTransparent = false;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            if (picture.transparent[y][x])
                anyTransparent = true;
            else
                used[picture.colour[y][x]] = true;
        }
    }
    std::vector<std::uint8_t> colours;
    for (std::size_t index = 0; index < used.size(); ++index)
        if (used[index])
            colours.push_back(static_cast<std::uint8_t>(index));
    return colours;
}

// XPM: the picture as a C array of strings, compiled into the program, which Qt reads
// without an image plugin. One character per pixel, top row first.
std::string xpmText(const Picture &picture, const std::string &name)
{
    bool anyTransparent = false;
    const std::vector<std::uint8_t> colours = coloursUsed(picture, anyTransparent);
    const std::size_t colourCount = colours.size() + (anyTransparent ? 1 : 0);
    std::string text = "/* XPM */\nstatic const char *const " + name + "_xpm[] = {\n";
    text += '"' + std::to_string(Size) + ' ' + std::to_string(Size) + ' ' +
            std::to_string(colourCount) + " 1\",\n";
    for (std::uint8_t colour : colours)
        text += std::string("\"") + Keys[colour] + " c " + hexColour(Palette[colour]) + "\",\n";
    if (anyTransparent)
        text += std::string("\"") + TransparentKey + " c None\",\n";
    for (int y = 0; y < Size; ++y) {
        text += '"';
        for (int x = 0; x < Size; ++x)
            text += picture.transparent[y][x] ? TransparentKey : Keys[picture.colour[y][x]];
        text += y + 1 < Size ? "\",\n" : "\"};\n";
    }
    return text;
}

using Bytes = std::vector<std::uint8_t>;

void put(Bytes &out, std::uint32_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// ICO, for the Windows program's icon resource: one 32x32 image of 4 bits per pixel with
// the standard palette, and a mask that makes the transparent pixels show what is behind.
void putIcoHeaders(Bytes &out)
{
    constexpr std::uint32_t bitsBytes = Size * Size / 2;
    constexpr std::uint32_t maskBytes = Size * Size / 8;
    constexpr std::uint32_t imageBytes = 40 + Palette.size() * 4 + bitsBytes + maskBytes;
    // File header: reserved, type 1 (icon), one image.
    put(out, 0, 2);
    put(out, 1, 2);
    put(out, 1, 2);
    // Directory entry: size, colour count, reserved, planes, bits per pixel, bytes, offset.
    put(out, Size, 1);
    put(out, Size, 1);
    put(out, Palette.size(), 1);
    put(out, 0, 1);
    put(out, 1, 2);
    put(out, 4, 2);
    put(out, imageBytes, 4);
    put(out, 6 + 16, 4);
    // Bitmap header; the height counts the colour bits and the mask together.
    put(out, 40, 4);
    put(out, Size, 4);
    put(out, 2 * Size, 4);
    put(out, 1, 2);
    put(out, 4, 2);
    put(out, 0, 4);
    put(out, bitsBytes + maskBytes, 4);
    for (int i = 0; i < 4; ++i)
        put(out, 0, 4);
    for (std::uint32_t rgb : Palette)
        put(out, rgb, 4); // blue, green, red, reserved
}

// Colour bits and mask are both stored bottom row first.
Bytes icoBytes(const Picture &picture)
{
    Bytes out;
    putIcoHeaders(out);
    for (int y = Size - 1; y >= 0; --y)
        for (int x = 0; x < Size; x += 2)
            put(out,
                static_cast<std::uint32_t>(picture.colour[y][x] << 4 | picture.colour[y][x + 1]),
                1);
    for (int y = Size - 1; y >= 0; --y) {
        for (int x = 0; x < Size; x += 8) {
            std::uint32_t bits = 0;
            for (int bit = 0; bit < 8; ++bit)
                bits = bits << 1 | (picture.transparent[y][x + bit] ? 1 : 0);
            put(out, bits, 1);
        }
    }
    return out;
}

bool writeFile(const std::filesystem::path &path, std::string_view bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::cerr << "make_faces: cannot write " << path.string() << '\n';
        return false;
    }
    return true;
}

bool writeXpm(const std::filesystem::path &directory, const std::string &name,
              const Picture &picture)
{
    return writeFile(directory / (name + ".xpm"), xpmText(picture, name));
}

bool writeIco(const std::filesystem::path &directory, const std::string &name,
              const Picture &picture)
{
    const Bytes bytes = icoBytes(picture);
    return writeFile(directory / (name + ".ico"),
                     std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
}

void fillRect(Picture &picture, int x0, int y0, int width, int height, std::uint8_t colour)
{
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x)
            picture.colour[y][x] = colour;
}

// A pip is a disc whose rows are 3, 5, 7, 7, 7, 5 and 3 pixels wide.
void drawPip(Picture &picture, PipBox box)
{
    constexpr std::array<int, PipSize> inset = {2, 1, 0, 0, 0, 1, 2};
    for (int row = 0; row < PipSize; ++row)
        fillRect(picture, box.x + inset[row], box.y + row, PipSize - 2 * inset[row], 1, Black);
}

Picture makeFace(const std::vector<PipBox> &pips)
{
    Picture face;
    fillRect(face, 0, 0, Size, Size, Black);
    fillRect(face, 1, 1, Size - 2, Size - 2, White);
    for (PipBox box : pips)
        drawPip(face, box);
    return face;
}

std::vector<PipBox> facePips(int value)
{
    const std::vector<PipBox> corners = {{3, 3}, {22, 3}, {3, 22}, {22, 22}};
    switch (value) {
    case 1:
        return {{12, 13}};
    case 2:
        return {{3, 3}, {22, 22}};
    case 3:
        return {{3, 3}, {13, 12}, {22, 22}};
    case 4:
        return corners;
    case 5: {
        auto pips = corners;
        pips.push_back({13, 12});
        return pips;
    }
    default: {
        auto pips = corners;
        pips.push_back({3, 13});
        pips.push_back({22, 12});
        return pips;
    }
    }
}

// The maker's logo: a bold "V" laid out in square tiles on a rounded navy tile.
// Pixels cut away by the rounded corners are transparent.
constexpr int CornerRadius = 5;

bool outsideRoundedCorner(int x, int y)
{
    // Distance from the nearest point of the inner square the corner arcs are centred on.
    const int cx = std::clamp(x, CornerRadius, Size - 1 - CornerRadius);
    const int cy = std::clamp(y, CornerRadius, Size - 1 - CornerRadius);
    const int dx = x - cx;
    const int dy = y - cy;
    return dx * dx + dy * dy > CornerRadius * CornerRadius;
}

void drawRoundedTile(Picture &logo)
{
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const bool outside = outsideRoundedCorner(x, y);
            logo.transparent[y][x] = outside;
            logo.colour[y][x] = outside ? Black : Navy;
        }
    }
}

bool onTileEdge(const Picture &logo, int x, int y)
{
    if (logo.transparent[y][x])
        return false;
    if (x == 0 || y == 0 || x == Size - 1 || y == Size - 1)
        return true;
    return logo.transparent[y][x - 1] || logo.transparent[y][x + 1] || logo.transparent[y - 1][x] ||
           logo.transparent[y + 1][x];
}

// A lighter one-pixel rim lifts the tile off dark backgrounds.
void drawRim(Picture &logo)
{
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            if (onTileEdge(logo, x, y))
                logo.colour[y][x] = Blue;
}

void drawLetterV(Picture &logo)
{
    // One character per tile: 'W' white, 'C' cyan, '.' none. The right stroke is in
    // cyan so the letter reads as two strokes meeting at the bottom.
    constexpr std::array<const char *, 6> rows = {
        "WW...CC", //
        "WW...CC", //
        ".WW.CC.", //
        ".WW.CC.", //
        "..WWC..", //
        "...W...", //
    };
    constexpr int pitch = 4;
    constexpr int left = 2;
    constexpr int top = 5;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        for (int column = 0; rows[row][column] != '\0'; ++column) {
            const char tile = rows[row][column];
            if (tile == '.')
                continue;
            const int x = left + column * pitch;
            const int y = top + row * pitch;
            fillRect(logo, x, y, pitch - 1, pitch - 1, tile == 'W' ? White : Cyan);
        }
    }
}

Picture makeLogo()
{
    Picture logo;
    drawRoundedTile(logo);
    drawRim(logo);
    drawLetterV(logo);
    return logo;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_faces OUTDIR\n";
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    bool ok = true;
    for (int value = 1; value <= 6; ++value)
        ok = writeXpm(outDir, "face" + std::to_string(value), makeFace(facePips(value))) && ok;
    const Picture logo = makeLogo();
    ok = writeXpm(outDir, "MAINICON", logo) && ok;
    ok = writeIco(outDir, "MAINICON", logo) && ok;
    return ok ? 0 : 1;
}
