#pragma once
// The bathroom of the editor tool tests, its floor and first wall tiled, with the deal-file and salon
// tools registered beside the start and grout tools.

#include "cmd/tools/deal_file_tools.h"
#include "cmd/tools/start_from_item_fixture.h"

namespace qor::cmd::testing {

struct DealFileFixture : StartFromItemFixture {
    DealFileFixture() { api::detail::registerDealAndSalonTools(registry); }
};

}  // namespace qor::cmd::testing
