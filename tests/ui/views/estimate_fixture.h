#pragma once
// An estimate view over one tiled room, shown at a desktop size, and the row of a line's key.

#include <memory>
#include <string>

#include "ui/views/estimate_view.h"
#include "views_fixture.h"

namespace qor::ui::testing {

class EstimateViewFixture : public ViewsFixture {
protected:
    std::unique_ptr<EstimateView> view;

    void make()
    {
        openRooms(1);
        view = std::make_unique<EstimateView>(ws, nullptr);
        view->resize(1300, 800);
        view->show();
    }
    /// The model row of the line with the key; -1 when the estimate has none.
    int rowOf(const std::string& key) const
    {
        for (int r = 0; r < view->model->rowCount(); ++r)
            if (view->model->index(r, 0).data(EstimateView::KeyRole).toString().toStdString() == key) return r;
        return -1;
    }
};

}  // namespace qor::ui::testing
