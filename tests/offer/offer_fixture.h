#pragma once
// Small offer inputs for the tests: a catalogue of a few articles and products, estimate lines of
// every kind, and helpers that find the texts, lines and pictures a composed page holds.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "estimate/estimate_model.h"
#include "model/catalog.h"
#include "model/project.h"
#include "offer/offer_document.h"

namespace offer_fixture {

using namespace qor;

/// The no-break space the offer puts between a number and its unit.
inline const std::string nb = "\u00A0";

inline model::EstimateLine line(std::string kind, std::string key, std::int64_t sum)
{
    model::EstimateLine l;
    l.kind = std::move(kind);
    l.key = std::move(key);
    l.name = "Позиция " + l.key;
    l.sum = sum;
    return l;
}

inline model::Sku tile(std::string id, double perM2, double perPiece)
{
    model::Sku sku;
    sku.id = std::move(id);
    sku.name = "Плитка " + sku.id;
    sku.size = {600, 300};
    sku.price.perM2 = static_cast<std::int64_t>(perM2);
    sku.price.perPiece = static_cast<std::int64_t>(perPiece);
    return sku;
}

/// The input over borrowed records that a test keeps alive.
struct Inputs {
    model::Project project;
    model::Catalog catalog;
    model::ProjectEstimate estimate;
    offer::OfferInput input;

    Inputs()
    {
        project.name = "Квартира на Лесной";
        input.date = "05.03.2025";
        wire();
    }
    Inputs(const Inputs&) = delete;
    void wire()
    {
        input.project = &project;
        input.catalog = &catalog;
        input.estimate = &estimate;
    }
};

/// Every text item of a page, in page order.
inline std::vector<const offer::TextItem*> texts(const offer::Page& page)
{
    std::vector<const offer::TextItem*> out;
    for (const offer::Item& item : page.items)
        if (const auto* t = std::get_if<offer::TextItem>(&item)) out.push_back(t);
    return out;
}

/// The first text item whose text equals the text, or null.
inline const offer::TextItem* findText(const offer::Page& page, std::string_view text)
{
    for (const offer::TextItem* t : texts(page))
        if (t->text == text) return t;
    return nullptr;
}

/// The first text item on any page equal to the text, with its page index in *pageIndex.
inline const offer::TextItem* findTextIn(const offer::Offer& offer, std::string_view text, int* pageIndex = nullptr)
{
    for (std::size_t i = 0; i < offer.pages.size(); ++i)
        if (const offer::TextItem* t = findText(offer.pages[i], text)) {
            if (pageIndex) *pageIndex = static_cast<int>(i);
            return t;
        }
    return nullptr;
}

template <typename T>
std::vector<const T*> itemsOf(const offer::Page& page)
{
    std::vector<const T*> out;
    for (const offer::Item& item : page.items)
        if (const auto* t = std::get_if<T>(&item)) out.push_back(t);
    return out;
}

inline offer::Picture picture(std::string bytes, int w = 40, int h = 30, std::string mime = "image/png")
{
    return {.mime = std::move(mime), .data = std::move(bytes), .width = w, .height = h};
}

}  // namespace offer_fixture
