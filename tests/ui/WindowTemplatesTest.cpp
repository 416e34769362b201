// The by-name list of window template fields follows UIController's field table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serial/FieldCodec.h"
#include "ui/UIController.h"
#include "ui/WindowTemplates.h"

TEST(WindowTemplates, ListsEveryTemplateFieldOfTheController) {
  std::vector<std::string> table, listed;
  // WindowManager contains "Window" too but holds the manager and no template, so it is left out
  // by name.
  for (const auto& e : engine::FieldsOf<Quorvel::UIController>().entries)
    if (e.name.find("Window") != std::string::npos && e.name != "WindowManager") table.push_back(e.name);
  for (const auto& f : Quorvel::WindowTemplateFields()) listed.emplace_back(f.name);
  // Vectors compare element by element, so the order of the fields must agree as well as their
  // names.
  EXPECT_EQ(listed, table);
  EXPECT_EQ(Quorvel::FindWindowTemplateField("ResultWindow")->field, &Quorvel::UIController::ResultWindow);
  EXPECT_EQ(Quorvel::FindWindowTemplateField("Result"), nullptr);
}
