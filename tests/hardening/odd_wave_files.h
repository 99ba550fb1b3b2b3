// Files for the hostile-file table beyond what the tests' WAVE writer lays
// out: files written by libsndfile in any container and encoding it can
// write, and ways of damaging a file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The first `length` bytes.
std::vector<std::uint8_t> cut(const std::vector<std::uint8_t>& bytes, std::size_t length);

// The canonical file with its data chunk claiming far more than it holds.
std::vector<std::uint8_t> data_chunk_beyond_the_file();

// A LIST chunk between "fmt " and "data".
std::vector<std::uint8_t> extra_chunk_before_data();

// A mono 8 kHz tone of 1000 frames as libsndfile writes it in this format;
// empty when libsndfile cannot write it. scratch is a directory to write in.
std::vector<std::uint8_t> written_by_sndfile(int format, const std::string& scratch);
