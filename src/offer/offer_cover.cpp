// The cover: the salon with logo, requisites and contacts, the title with number, date and
// validity, the parties, the main picture, four summary tiles and the rooms with their amounts.

#include <algorithm>

#include "base/number_format.h"
#include "base/translation.h"
#include "estimate/estimate_model.h"
#include "model/project.h"
#include "offer/offer_document.h"
#include "offer/offer_format.h"

namespace qor::offer {
namespace {

// Appends "label value" after " · " when the value is set.
void appendRequisite(std::string& text, const char* form, const std::string& value)
{
    // An empty text passes an empty %1, so the first requisite that is set starts without a
    // separator: with no INN, the КПП form gives "КПП 123" rather than " · КПП 123".
    if (!value.empty()) text = trArgs(form, text.empty() ? "" : text + " · ", value);
}

// Works in two independent columns: logo, names and requisites run from the left margin at 16,
// phone, mail and address end at the right margin at 194. The closing rule stays at 35 however
// many of these fields are empty.
void salonBlock(const Composer& c, Page& page)
{
    const model::SalonProfile& salon = c.input.salon;
    const Picture& logo = c.input.logo;
    double x = 16;
    if (!logo.data.empty()) {
        // The logo is 15 mm high and its width follows the proportions, capped at 42: 100×100
        // gives 15, while 300×100 would give 45 and gets 42. A size below 1 can't be divided by,
        // so it falls back to 30.
        const double w = logo.width < 1 || logo.height < 1 ? 30 : std::min(42.0, logo.width * 15.0 / logo.height);
        addImage(page, 16, 12, w, 15, logo, false, 0, false);
        x = 16 + w + 5;
    }
    addText(page, x, 20, salon.name, 14, 0x1C1B19, true, 0, 100);
    addText(page, x, 25.5, salon.legalName, 7.5, 0x6B6760, false, 0, 100);
    std::string requisites = salon.inn.empty() ? "" : trArgs("ИНН %1", salon.inn);
    appendRequisite(requisites, "%1КПП %2", salon.kpp);
    appendRequisite(requisites, "%1ОГРН %2", salon.ogrn);
    addText(page, x, 29.5, requisites, 7, 0x9A958C, false, 0, 100);

    // y is the next free baseline of the right column, so a missing phone or mail lets the rest
    // move up. With all of them set, the phone sits at 16, the mail at 20.6 and the address at
    // 24.4 and 28, clear of the rule.
    double y = 16;
    if (!salon.phone.empty()) {
        addText(page, 194, y, salon.phone, 10, 0x1C1B19, true, 2, 75);
        y = 20.6;
    }
    std::string mail = salon.email;
    if (!salon.site.empty()) mail += (mail.empty() ? "" : " · ") + salon.site;
    if (!mail.empty()) {
        addText(page, 194, y, mail, 7.5, 0x6B6760, false, 2, 75);
        y += 3.8;
    }
    // At most two address lines; the second may carry more than fits, which is why the same 75 mm
    // is also passed to addText as the cutting width.
    for (std::string& line : wrapLines(salon.address, 7.5, 75, 2, false)) {
        addText(page, 194, y, std::move(line), 7.5, 0x6B6760, false, 2, 75);
        y += 3.6;
    }
    addLine(page, 16, 35, 194, 35, 0x1C1B19, 0.35);
}

void titleBlock(const Composer& c, Page& page)
{
    addText(page, 16, 49, tr("Коммерческое предложение"), 20, 0x1C1B19, true);
    addText(page, 194, 49, "№ " + c.offer.number, 10, 0x6B6760, false, 2);
    std::string dated = trArgs("от %1", longDate(c.offer.date));
    if (!c.offer.validUntil.empty()) dated += trArgs(" · действует до %1", longDate(c.offer.validUntil));
    addText(page, 16, 56, dated, 9, 0x6B6760);
}

// Fallbacks fill the first value of a column: the object takes the project name, the manager takes
// the salon's signing name, then a dash. The smaller values have no dash, since addText appends
// nothing for an empty text and the row just stays blank.
void partiesPanel(const Composer& c, Page& page)
{
    const model::ClientInfo& client = c.input.project->client;
    const model::SalonProfile& salon = c.input.salon;
    const std::string manager = !client.manager.empty() ? client.manager : salon.signName;
    const struct {
        const char* caption;
        std::string values[3];
    } columns[] = {
        {"КЛИЕНТ", {client.name.empty() ? "—" : client.name, client.phone, client.email}},
        {"ОБЪЕКТ", {client.objectName.empty() ? c.input.project->name : client.objectName, client.address, ""}},
        {"МЕНЕДЖЕР", {manager.empty() ? "—" : manager, salon.phone, ""}},
    };
    addRect(page, 16, 62, 178, 23, 0xF5F3EF, true, 0, false, 2, 0);
    // Columns start at 21, 80.3 and 139.6. A 54 mm cut leaves a gap of 5.3 between them and ends
    // the last one at 193.6, inside the panel's edge at 194.
    for (int i = 0; i < 3; ++i) {
        const double x = 21 + 59.3 * i;
        addText(page, x, 68, tr(columns[i].caption), 6.5, 0x9A958C, true);
        addText(page, x, 73.5, columns[i].values[0], 10, 0x1C1B19, true, 0, 54);
        addText(page, x, 77.8, columns[i].values[1], 7.5, 0x6B6760, false, 0, 54);
        addText(page, x, 81.4, columns[i].values[2], 7.5, 0x6B6760, false, 0, 54);
    }
}

// The first 3D shot, cropped to fill, else the first room picture fitted whole; returns the y of the
// summary row.
double mainPicture(const Composer& c, Page& page)
{
    const bool shot = !c.input.shots.empty();
    // Without a picture the summary moves up to 93, 8 mm below the parties panel, which ends at
    // 85.
    if (!shot && c.input.roomPictures.empty()) return 93;
    const OfferPicture& main = shot ? c.input.shots.front() : c.input.roomPictures.front();
    // The backdrop comes before the image because items are painted in order; it fills the bands a
    // room picture leaves when it is fitted whole.
    addRect(page, 16, 91, 178, 98, 0xF5F3EF, true, 0, false, 0, 0);
    addImage(page, 16, 91, 178, 98, main.picture, shot, 0xDCD7CF, true);
    addText(page, 16, 193.5, main.title, 7.5, 0x6B6760, false, 0, 178);
    return 198;
}

void summaryTiles(const Composer& c, Page& page, double y)
{
    const Offer& o = c.offer;
    // Line and order discounts are shown as one sum, in hundredths of the currency unit like every
    // amount given to formatMoney.
    const std::int64_t discount = o.lineDiscount + o.orderDiscount;
    const struct {
        double width;
        const char* caption;
        std::string value;
    } tiles[] = {
        {36, "ОБЛИЦОВКА", trArgs("%1 м²", numberText(o.area, 1))},
        {30, "ПОЗИЦИЙ", integerText(static_cast<std::int64_t>(o.lines.size()))},
        {48, "СКИДКА", discount < 1 ? "—" : formatMoney(discount, c.currency)},
        {64, "ИТОГО К ОПЛАТЕ", formatMoney(o.total, c.currency)},
    };
    // The widths add up to 178, the span between the margins. The first three tiles are drawn 2 mm
    // narrower to make the gaps, the last keeps its full width and so ends at 194; a changed width
    // must be balanced in another tile.
    double x = 16;
    for (int i = 0; i < 4; ++i) {
        const bool strong = i == 3;
        const double w = tiles[i].width - (strong ? 0 : 2);
        addRect(page, x, y, w, 19, strong ? 0x1C1B19 : 0xF5F3EF, true, 0, false, 2, 0);
        addText(page, x + 4, y + 6, tr(tiles[i].caption), 6.5, strong ? 0xF3F1ED : 0x9A958C, true);
        addText(page, x + 4, y + 14, tiles[i].value, strong ? 13 : 11, strong ? 0xFFFFFF : 0x1C1B19, true, 0, w - 7,
                true);
        x += tiles[i].width;
    }
}

// "пол, 3 стены, короба и ниши" from the room's tiled faces.
std::string facesText(const model::RoomTally& room)
{
    bool floor = false;
    bool other = false;
    std::int64_t walls = 0;
    for (const model::FaceTally& face : room.faces) {
        // Faces without laid area are not counted; the negated test also drops a NaN area.
        if (!(face.laidM2 > 0.0)) continue;
        if (face.key == "floor")
            floor = true;
        else if (face.key.starts_with("wall:"))
            ++walls;
        else
            other = true;
    }
    std::string text = floor ? tr("пол") : "";
    if (walls > 0) {
        // Russian plural forms: 1 стена, 2 to 4 стены, 5 and more стен.
        const char* word = walls == 1 ? " стена" : walls <= 4 ? " стены" : " стен";
        text += (text.empty() ? "" : ", ") + integerText(walls) + tr(word);
    }
    // Boxes and niches get a different wording when they stand alone, as the joined form begins
    // with a comma.
    if (other) text += text.empty() ? tr("короба, ниши") : tr(", короба и ниши");
    return text;
}

// The rooms while their rows fit above 275; the rest are left out.
void coverRooms(const Composer& c, Page& page, double summaryY)
{
    const std::vector<model::RoomTally>& rooms = c.input.estimate->rooms;
    // Both positions mainPicture returns, 93 and 198, pass this limit, so only an empty room list
    // skips the block at present.
    if (rooms.empty() || !(summaryY + 27 < 250)) return;
    addText(page, 16, summaryY + 27, tr("По помещениям"), 9.5, 0x1C1B19, true);
    addLine(page, 16, summaryY + 30, 194, summaryY + 30, 0xDCD7CF, 0.2);
    double y = summaryY + 35;
    for (const model::RoomTally& room : rooms) {
        // A row takes 6.8 mm. Below a picture the first baseline is 233, which leaves room for 7
        // rows, the last at 273.8; without a picture rows start at 128 and 22 fit.
        if (y > 275) break;
        addText(page, 16, y, room.roomName, 8.5, 0x1C1B19, false, 0, 70);
        addText(page, 88, y, facesText(room), 8, 0x6B6760, false, 0, 48);
        addText(page, 156, y, trArgs("%1 м²", numberText(room.laidM2, 2)), 8.5, 0x1C1B19, false, 2, 0, true);
        addText(page, 194, y, formatMoney(room.tileShare, c.currency), 8.5, 0x1C1B19, false, 2, 0, true);
        y += 2.2;
        addLine(page, 16, y, 194, y, 0xEEEAE4, 0.2);
        y += 4.6;
    }
}

}  // namespace

// compose calls this before the other page builders, so the cover is the first page, and after
// filling in the number, dates, lines and totals that the blocks read. The page reference stays
// good because none of the blocks appends a page. The y from mainPicture places both the tiles and
// the rooms.
void coverPage(Composer& c)
{
    Page& page = newPage(c);
    salonBlock(c, page);
    titleBlock(c, page);
    partiesPanel(c, page);
    const double y = mainPicture(c, page);
    summaryTiles(c, page, y);
    coverRooms(c, page, y);
}

}  // namespace qor::offer
