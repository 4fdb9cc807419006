#pragma once
// Small commands over a project for the history and runner tests: one renames the project, one adds
// a room, and either can be told to find no target.

#include <memory>
#include <string>
#include <vector>

#include "cmd/command.h"
#include "model/project.h"

namespace qor::cmd::testing {

/// Appends a text to the project's name; `applies` false makes the first apply find no target.
class AppendName : public Command {
public:
    AppendName(std::string text, std::vector<std::string>* log = nullptr, bool applies = true)
        : text_(std::move(text)), log_(log), applies_(applies) {}
    std::string label() const override { return "append " + text_; }
    void apply(model::Project& project) override
    {
        if (!applies_) return;
        project.name += text_;
        if (log_) log_->push_back("apply " + text_);
    }
    void revert(model::Project& project) override
    {
        project.name.resize(project.name.size() - text_.size());
        if (log_) log_->push_back("revert " + text_);
    }
    bool applied() const override { return applies_; }

private:
    std::string text_;
    std::vector<std::string>* log_;
    bool applies_;
};

/// Appends a room with the given id and name.
class AddTestRoom : public Command {
public:
    AddTestRoom(std::string id, std::string name) : id_(std::move(id)), name_(std::move(name)) {}
    std::string label() const override { return "Добавить " + name_; }
    void apply(model::Project& project) override
    {
        model::Room room;
        room.id = id_;
        room.name = name_;
        project.rooms.push_back(room);
    }
    void revert(model::Project& project) override { project.rooms.pop_back(); }

private:
    std::string id_;
    std::string name_;
};

}  // namespace qor::cmd::testing
