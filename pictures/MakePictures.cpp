// Draws the program's pictures and writes them as 24-bit BMP files into the
// folder given on the command line. All artwork is drawn here from shapes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Rgb {
  uint8_t r, g, b;
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBeige{237, 230, 222};
constexpr Rgb kNavy{24, 44, 110};
constexpr Rgb kMedBlue{52, 96, 178};
constexpr Rgb kRed{200, 30, 40};
constexpr Rgb kGold{214, 168, 58};
constexpr Rgb kDarkGold{140, 100, 30};
constexpr Rgb kGreen{30, 120, 60};
constexpr Rgb kBagBrown{170, 125, 70};
constexpr Rgb kBagDark{105, 70, 35};

// An RGB raster stored row by row from the top; drawing calls clip to the image, and Save turns it
// into a bottom-up 24-bit BMP.
class Image {
 public:
  Image(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), fill) {}
  int W() const { return w_; }
  int H() const { return h_; }

  // Points outside the image are dropped silently, which lets every shape below overhang the edges
  // without checks.
  void Set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<std::size_t>(y * w_ + x)] = c;
  }
  void Rect(int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Set(i, j, c);
  }
  void Frame(int x, int y, int w, int h, int t, Rgb c) {
    Rect(x, y, w, t, c);
    Rect(x, y + h - t, w, t, c);
    Rect(x, y, t, h, c);
    Rect(x + w - t, y, t, h, c);
  }
  // A pixel is filled when its centre lies inside the ellipse; the scanned box reaches one pixel
  // further each side so truncating the bounds loses no edge pixel.
  void Ellipse(double cx, double cy, double rx, double ry, Rgb c) {
    for (int j = static_cast<int>(cy - ry) - 1; j <= cy + ry + 1; ++j)
      for (int i = static_cast<int>(cx - rx) - 1; i <= cx + rx + 1; ++i) {
        const double dx = (i + 0.5 - cx) / rx, dy = (j + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1.0) Set(i, j, c);
      }
  }
  // Even-odd fill of a polygon given in pixel coordinates.
  void Polygon(const std::vector<std::pair<double, double>>& pts, Rgb c) {
    double minY = 1e9, maxY = -1e9;
    for (auto& p : pts) minY = std::min(minY, p.second), maxY = std::max(maxY, p.second);
    // Rows are clamped to the image, and each row is sampled at its centre, y = j + 0.5.
    for (int j = std::max(0, static_cast<int>(minY)); j <= std::min(h_ - 1, static_cast<int>(maxY)); ++j) {
      const double y = j + 0.5;
      std::vector<double> xs;
      for (std::size_t k = 0; k < pts.size(); ++k) {
        auto a = pts[k], b = pts[(k + 1) % pts.size()];
        // An edge counts when one end is at or above the sample line and the other below, so a
        // shared vertex is counted once and horizontal edges never, which also keeps the division
        // from being by zero.
        if ((a.second <= y && b.second > y) || (b.second <= y && a.second > y))
          xs.push_back(a.first + (y - a.second) * (b.first - a.first) / (b.second - a.second));
      }
      std::sort(xs.begin(), xs.end());
      // Crossings are paired left to right, and pixel i is filled when its centre i + 0.5 lies
      // between a pair: crossings 2.3 and 5.5 fill pixels 2 to 5.
      for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
        for (int i = static_cast<int>(std::ceil(xs[k] - 0.5)); i <= static_cast<int>(std::floor(xs[k + 1] - 0.5)); ++i)
          Set(i, j, c);
    }
  }
  void Line(double x0, double y0, double x1, double y1, double width, Rgb c) {
    const double len = std::hypot(x1 - x0, y1 - y0);
    if (len == 0) return;
    // A thick line is drawn as a rectangle whose ends are shifted both ways along the normal by
    // half the width.
    const double nx = -(y1 - y0) / len * width / 2, ny = (x1 - x0) / len * width / 2;
    Polygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, c);
  }
  void VerticalGradient(Rgb top, Rgb bottom) {
    for (int j = 0; j < h_; ++j) {
      // t runs from 0 on the top row to 1 on the bottom one, and a one-row image takes the top
      // colour. Channels are truncated: red from 24 to 52 over 103 rows gives 38 on row 51.
      const double t = h_ > 1 ? static_cast<double>(j) / (h_ - 1) : 0;
      Rgb c{static_cast<uint8_t>(top.r + (bottom.r - top.r) * t), static_cast<uint8_t>(top.g + (bottom.g - top.g) * t),
            static_cast<uint8_t>(top.b + (bottom.b - top.b) * t)};
      for (int i = 0; i < w_; ++i) Set(i, j, c);
    }
  }

  bool Save(const std::string& path) const {
    // Each row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded up to 16.
    const int rowBytes = (w_ * 3 + 3) & ~3;
    const uint32_t dataSize = static_cast<uint32_t>(rowBytes * h_);
    // 54 header bytes, 14 for the file header and 40 for the info header, precede the pixels; the
    // zero fill leaves compression and palette fields at 0.
    std::vector<uint8_t> f(54 + dataSize, 0);
    auto put16 = [&](int at, uint16_t v) { f[at] = v & 0xff, f[at + 1] = v >> 8; };
    auto put32 = [&](int at, uint32_t v) {
      for (int k = 0; k < 4; ++k) f[at + k] = (v >> (8 * k)) & 0xff;
    };
    f[0] = 'B', f[1] = 'M';
    put32(2, 54 + dataSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w_));
    // A positive height marks the rows as stored bottom-up, which the loop below follows.
    put32(22, static_cast<uint32_t>(h_));
    put16(26, 1);
    put16(28, 24);
    put32(34, dataSize);
    put32(38, 2835);
    put32(42, 2835);
    for (int j = 0; j < h_; ++j) {  // bottom-up rows, BGR
      // Image row j goes to file row h - 1 - j, and each pixel is written blue, green, red.
      uint8_t* row = &f[54 + static_cast<std::size_t>((h_ - 1 - j) * rowBytes)];
      for (int i = 0; i < w_; ++i) {
        const Rgb& c = px_[static_cast<std::size_t>(j * w_ + i)];
        row[i * 3] = c.b, row[i * 3 + 1] = c.g, row[i * 3 + 2] = c.r;
      }
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
    // The stream's state covers both a failed open and a failed write.
    return static_cast<bool>(out);
  }

 private:
  int w_, h_;
  std::vector<Rgb> px_;
};

// A 5 x 7 block font for the few words the pictures carry.
const uint8_t* Glyph(char ch) {
  // Each glyph is 7 rows of 5 bits, and bit 16 is the leftmost column.
  struct G {
    char c;
    uint8_t rows[7];
  };
  static const G kFont[] = {
      {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}}, {'C', {14, 17, 16, 16, 16, 17, 14}},
      {'D', {30, 17, 17, 17, 17, 17, 30}}, {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
      {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}}, {'I', {14, 4, 4, 4, 4, 4, 14}},
      {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}}, {'M', {17, 27, 21, 21, 17, 17, 17}},
      {'N', {17, 25, 21, 19, 17, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}},
      {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}}, {'S', {15, 16, 16, 14, 1, 1, 30}},
      {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},
      {'W', {17, 17, 17, 21, 21, 21, 10}}, {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'$', {4, 15, 20, 14, 5, 30, 4}},
      {'Z', {31, 1, 2, 4, 8, 16, 31}},     {'6', {6, 8, 16, 30, 17, 17, 14}},   {'5', {31, 16, 30, 1, 1, 17, 14}},
      {'.', {0, 0, 0, 0, 0, 12, 12}},      {'!', {4, 4, 4, 4, 4, 0, 4}},        {' ', {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& g : kFont)
    if (g.c == ch) return g.rows;
  // A character not in the table is drawn with the table's last entry, the blank space.
  return kFont[sizeof(kFont) / sizeof(kFont[0]) - 1].rows;
}

// Each character takes 5 columns plus a 1-column gap, and the trailing gap is left out, so "AB" at
// scale 2 is 2 * 12 - 2 = 22 pixels wide.
int TextWidth(const std::string& s, int scale) { return static_cast<int>(s.size()) * 6 * scale - scale; }

void Text(Image& img, int x, int y, const std::string& s, int scale, Rgb c) {
  for (std::size_t k = 0; k < s.size(); ++k) {
    const uint8_t* rows = Glyph(s[k]);
    for (int r = 0; r < 7; ++r)
      for (int b = 0; b < 5; ++b)
        if (rows[r] & (16 >> b))
          img.Rect(x + static_cast<int>(k) * 6 * scale + b * scale, y + r * scale, scale, scale, c);
  }
}

void CentredText(Image& img, int y, const std::string& s, int scale, Rgb c) {
  // Integer halving; text wider than the image starts at a negative x, and the overhang is
  // clipped.
  Text(img, (img.W() - TextWidth(s, scale)) / 2, y, s, scale, c);
}

// The program's emblem: a house roof over a rising bar chart, in a square of size n.
void Emblem(Image& img, int x0, int y0, int n, Rgb bg) {
  // Shapes are laid out on a 64-unit grid scaled by u, so n = 128 gives u = 2.
  const double u = n / 64.0;
  img.Rect(x0, y0, n, n, bg);
  // The six points trace the roof as a chevron: the outer slope to the peak and down, then back up
  // along an inner slope seven units lower.
  img.Polygon({{x0 + 6 * u, y0 + 30 * u},
               {x0 + 32 * u, y0 + 7 * u},
               {x0 + 58 * u, y0 + 30 * u},
               {x0 + 51 * u, y0 + 30 * u},
               {x0 + 32 * u, y0 + 14 * u},
               {x0 + 13 * u, y0 + 30 * u}},
              kNavy);
  // Heights of the four bars in grid units; each bar stands on y = 56, and the last is gold.
  // Widths stay at least one pixel for small emblems.
  const double bars[4] = {10, 16, 22, 28};
  for (int k = 0; k < 4; ++k)
    img.Rect(static_cast<int>(x0 + (15 + k * 9) * u), static_cast<int>(y0 + (56 - bars[k]) * u),
             std::max(1, static_cast<int>(6 * u)), static_cast<int>(bars[k] * u), k == 3 ? kGold : kMedBlue);
  img.Rect(static_cast<int>(x0 + 10 * u), static_cast<int>(y0 + 56 * u), static_cast<int>(44 * u),
           std::max(1, static_cast<int>(2 * u)), kNavy);
}

Image Logo(int n) {
  Image img(n, n, kWhite);
  Emblem(img, 0, 0, n, kWhite);
  // The border is n / 40 pixels thick but never below one, so sizes 32, 48 and 64 all get a
  // one-pixel frame.
  img.Frame(0, 0, n, n, std::max(1, n / 40), kNavy);
  return img;
}

Image BigLogo() {
  Image img(160, 160, kWhite);
  img.VerticalGradient(kWhite, Rgb{214, 226, 245});
  Emblem(img, 16, 4, 128, Rgb{255, 255, 255});
  CentredText(img, 136, "KORVELL", 2, kNavy);
  img.Frame(0, 0, 160, 160, 3, kNavy);
  return img;
}

Image CanadianStyleFlag() {
  Image img(64, 64, kBeige);
  img.Rect(2, 14, 60, 36, kWhite);
  img.Rect(2, 14, 15, 36, kRed);
  img.Rect(47, 14, 15, 36, kRed);
  // A stylised maple leaf: a lobed star over a short stem.
  const double cx = 32, cy = 30;
  std::vector<std::pair<double, double>> leaf;
  const double radii[10] = {12, 6, 11, 5, 9, 9, 5, 11, 6, 12};
  for (int k = 0; k < 10; ++k) {
    // Ten points fan symmetrically about straight up (k = 4.5), 1.3π/9 apart, with mirrored radii;
    // y grows downward, so -π/2 points up.
    const double a = -M_PI / 2 + (k - 4.5) * (M_PI * 1.3 / 9);
    leaf.push_back({cx + radii[k] * std::cos(a), cy + radii[k] * std::sin(a)});
  }
  // Two points below the centre close the lobed outline into a base, and the stem rectangle hangs
  // under it.
  leaf.push_back({cx + 5, cy + 6});
  leaf.push_back({cx - 5, cy + 6});
  img.Polygon(leaf, kRed);
  img.Rect(31, 34, 2, 9, kRed);
  img.Frame(2, 14, 60, 36, 1, Rgb{120, 120, 120});
  return img;
}

Image StarsAndStripesStyleFlag() {
  Image img(64, 64, kBeige);
  // Stripe s starts at 14 + s * 36 / 13 in integer arithmetic and is one row taller than the step,
  // so stripes overlap instead of leaving gaps: s = 12 starts at 47 and ends on row 49, the flag's
  // last.
  for (int s = 0; s < 13; ++s) img.Rect(2, 14 + s * 36 / 13, 60, 36 / 13 + 1, s % 2 ? kWhite : kRed);
  img.Rect(2, 14, 26, 19, kNavy);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) img.Rect(5 + c * 5 + (r % 2) * 2, 17 + r * 4, 2, 2, kWhite);
  img.Frame(2, 14, 60, 36, 1, Rgb{120, 120, 120});
  return img;
}

void Bag(Image& img, double cx, double cy, double size) {
  // The body is an ellipse centred below (cx, cy), and a trapezoid narrowing downward forms the
  // neck, crossed by a dark band.
  img.Ellipse(cx, cy + size * 0.25, size * 0.55, size * 0.5, kBagBrown);
  img.Polygon({{cx - size * 0.2, cy - size * 0.2},
               {cx + size * 0.2, cy - size * 0.2},
               {cx + size * 0.35, cy - size * 0.5},
               {cx - size * 0.35, cy - size * 0.5}},
              kBagBrown);
  img.Rect(static_cast<int>(cx - size * 0.25), static_cast<int>(cy - size * 0.25), static_cast<int>(size * 0.5),
           std::max(1, static_cast<int>(size * 0.08)), kBagDark);
}

// Money bags for a compounding rule, 32 x 32: more bags for more frequent compounding.
Image MoneyBags(int count, char letter) {
  Image img(32, 32, kBeige);
  // Seven bags get size 7, four per row; three or four get size 9, two per row; two get size 12,
  // two per row; one gets size 12.
  const double size = count > 4 ? 7 : count > 2 ? 9 : 12;
  const int perRow = count > 4 ? 4 : count > 1 ? 2 : 1;
  for (int k = 0; k < count; ++k) {
    const int row = k / perRow, col = k % perRow;
    // A short last row is centred on its own: with 7 bags the second row holds 3, so its column 1
    // sits at x = 16.
    const int inRow = std::min(perRow, count - row * perRow);
    const double cx = 16 + (col - (inRow - 1) / 2.0) * (size * 1.15);
    const double cy = 7 + size * 0.5 + row * size * 1.2;
    Bag(img, cx, cy, size);
  }
  img.Rect(22, 22, 10, 10, kGreen);
  Text(img, 24, 23, std::string(1, letter), 1, kWhite);
  return img;
}

Image Arrow() {
  Image img(32, 32, kBeige);
  img.Polygon({{3, 12}, {18, 12}, {18, 4}, {30, 16}, {18, 28}, {18, 20}, {3, 20}}, kMedBlue);
  img.Polygon({{3, 12}, {18, 12}, {18, 4}, {20, 6}, {20, 14}, {5, 14}}, Rgb{120, 160, 225});
  return img;
}

Image Banner() {
  Image img(580, 103, kWhite);
  img.VerticalGradient(kNavy, kMedBlue);
  Emblem(img, 12, 12, 80, kWhite);
  Text(img, 112, 14, "KORVELL PLUS", 5, kWhite);
  Text(img, 114, 62, "MORTGAGES AND AMORTIZATION", 2, kGold);
  img.Rect(0, 99, 580, 4, kGold);
  return img;
}

Image Welcome() {
  Image img(380, 150, kBeige);
  CentredText(img, 8, "WELCOME TO", 4, kNavy);
  CentredText(img, 54, "KORVELL PLUS", 5, kMedBlue);
  img.Rect(40, 104, 300, 3, kGold);
  CentredText(img, 116, "MORTGAGE CALCULATOR", 2, kNavy);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  // Each picture is written into this folder under its listed name, and the first that cannot be
  // written ends the run with status 1.
  const std::string dir = std::string(argv[1]) + "/";
  const std::vector<std::pair<std::string, Image>> pictures{
      {"cdnflag5.bmp", CanadianStyleFlag()},
      {"usflag4.bmp", StarsAndStripesStyleFlag()},
      {"$bagsd.bmp", MoneyBags(7, 'D')},
      {"$bagsw.bmp", MoneyBags(4, 'W')},
      {"$bagsm.bmp", MoneyBags(3, 'M')},
      {"$bagsq.bmp", MoneyBags(2, 'Q')},
      {"$bagsa.bmp", MoneyBags(1, 'A')},
      {"arrow19.bmp", Arrow()},
      {"medblue.bmp", Image(32, 32, kMedBlue)},
      {"kv4.bmp", Logo(32)},
      {"kv4big.bmp", BigLogo()},
      {"kv64x64.bmp", Logo(64)},
      {"kvbanner.bmp", Banner()},
      {"kvp.bmp", Logo(48)},
      {"welc2kvp2.bmp", Welcome()},
  };
  for (const auto& [name, img] : pictures) {
    if (!img.Save(dir + name)) {
      std::fprintf(stderr, "cannot write %s%s\n", dir.c_str(), name.c_str());
      return 1;
    }
  }
  return 0;
}
