// Writes a small current project file through the program's own save path, with a change journal
// of a renamed project, a changed room and a removed room: the seed of the project file fuzz program.
// Usage: project_file_seed <path>
#include <cstdio>
#include <string>

#include <sqlite3.h>

#include "../store/sample_project.h"
#include "store/change_journal.h"
#include "store/project_file.h"

int main(int argc, char** argv)
{
    using namespace qor;
    if (argc != 2) return 2;
    const std::string path = argv[1];
    std::remove(path.c_str());
    model::Project project;
    project.id = "p-1";
    project.name = "Квартира на Лесной";
    project.rooms = {store::testing::sampleRoom("r-bath", "Ванная"), model::rectRoom("Туалет", 900, 1200, 2500),
                     model::rectRoom("Прихожая", 1500, 1200, 2500)};
    project.rooms[1].id = "r-wc";
    project.rooms[2].id = "r-hall";
    model::Wall wall;
    wall.id = "w-1";
    wall.points = {{0, 0}, {3000, 0}, {3000, 2000}};
    project.floorPlan.walls = {wall};
    std::string error;
    auto file = store::createProjectFile(path, project, model::Catalog{}, error);
    if (!file) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    store::JournalState state;
    state.capture(project);
    project.name = "Квартира на Лесной, 2";
    project.rooms[1].height = 2600;
    project.rooms.pop_back();
    if (!file->appendLog(store::journalDiff(state, project, "Правка", 1, ""), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Small pages keep the seed a few kilobytes.
    const int code = sqlite3_exec(file->db.get(), "PRAGMA page_size=512; VACUUM", nullptr, nullptr, nullptr);
    return code == SQLITE_OK ? 0 : 1;
}
