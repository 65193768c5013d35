// Thumbnails on a checkerboard (so transparency shows) in a grid, each captioned with its name.
#include "contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "palette.h"
#include "text.h"

namespace assetgen {

namespace {

// Shrinks each picture to a thumbnail once, then pastes the thumbnails into a grid eight cells
// wide and writes it as a PNG. thumbnail() touches no member, so drawing threads can call it and
// leave add() to one thread later. save() reads the items in the order they were added. A cell
// leaves 8 units on either side of the thumbnail box and 46 below it for the two caption lines.
constexpr float kCellW = 240, kCellH = 250, kThumbW = 224, kThumbH = 200;

}  // namespace

ContactSheet::Item ContactSheet::thumbnail(const std::string& name, const std::string& kind,
                                           const Canvas& picture) {
    // The cap of 1 keeps small pictures at their own size. A 640x960 picture gets min(0.35, 0.208,
    // 1) = 0.208 and becomes 133x200.
    float k = std::min({kThumbW / static_cast<float>(picture.pixelWidth()),
                        kThumbH / static_cast<float>(picture.pixelHeight()), 1.0f});
    // Very flat pictures would round to nothing: 2000x4 scales by 0.112 to a height of 0.448,
    // which is raised to 1.
    float tw = std::max(1.0f, std::round(static_cast<float>(picture.pixelWidth()) * k));
    float th = std::max(1.0f, std::round(static_cast<float>(picture.pixelHeight()) * k));
    Canvas thumb(tw, th, 1.0f);
    thumb.drawCanvas(picture, 0, 0, tw, th);
    std::string info = kind + "  " + std::to_string(picture.pixelWidth()) + "x" +
                       std::to_string(picture.pixelHeight());
    return {name, info, std::move(thumb)};
}

bool ContactSheet::save(const std::string& path) const {
    int cols = 8;
    // Rounds up: 17 items need (17 + 7) / 8 = 3 rows.
    int rows = (static_cast<int>(items_.size()) + cols - 1) / cols;
    float header = 50;
    Canvas sheet(kCellW * static_cast<float>(cols), header + kCellH * static_cast<float>(rows),
                 1.0f);
    sheet.clear(Paint(rgb(44, 40, 38)));
    TextStyle title{fonts::sansBold(), 22, palette::label()};
    drawText(sheet, title,
             "Generated artwork: " + std::to_string(items_.size()) + " pictures and frames", 12,
             header / 2, 0.0f, 0.5f);
    TextStyle nameStyle{fonts::sansBold(), 12, palette::label()};
    nameStyle.maxWidth = kCellW - 8;
    TextStyle infoStyle{fonts::sansBold(), 10, rgb(170, 160, 150)};
    for (size_t i = 0; i < items_.size(); ++i) {
        float cx = kCellW * static_cast<float>(i % cols);
        float cy = header + kCellH * static_cast<float>(i / cols);
        float bx = cx + (kCellW - kThumbW) / 2, by = cy + 4;
        // Checkerboard behind the thumbnail's box.
        for (float y = 0; y < kThumbH; y += 10)
            for (float x = 0; x < kThumbW; x += 10) {
                // The 23rd tile ends at 230, past the 224 wide box but still inside the cell.
                bool dark = (static_cast<int>(x / 10) + static_cast<int>(y / 10)) % 2 == 0;
                sheet.fill(roundRect(bx + x, by + y, 10, 10, 0),
                           dark ? rgb(92, 92, 92) : rgb(120, 120, 120));
            }
        const Canvas& t = items_[i].thumb;
        sheet.drawCanvas(t, bx + (kThumbW - t.width()) / 2, by + (kThumbH - t.height()) / 2,
                         t.width(), t.height());
        drawText(sheet, nameStyle, items_[i].name, cx + kCellW / 2, by + kThumbH + 14);
        drawText(sheet, infoStyle, items_[i].info, cx + kCellW / 2, by + kThumbH + 31);
    }
    return sheet.savePng(path);
}

}  // namespace assetgen
