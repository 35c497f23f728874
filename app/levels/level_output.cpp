/*
 * Streams a level list as text to a file or to the caller's stream, committing the file only once
 * the writer has finished.
 */
#include "levels_tool.h"

// file_ is tested at each write because it is still empty while writer_ is being built.
LevelOutput::LevelOutput(const std::optional<std::string>& file, std::ostream& out)
    : writer_([this, &out](std::string_view text) {
          if (file_) {
              file_->Write(text);
          } else {
              out << text;
          }
      }) {
    if (file) {
        file_.emplace(*file);
    }
}

void LevelOutput::Add(const WavesLevel& level, const ExtraKeys& extra) {
    writer_.Add(level, extra);
}

void LevelOutput::Finish(const ExtraKeys& extra) {
    writer_.Finish(extra);
    if (file_) {
        file_->Commit();
    }
}
