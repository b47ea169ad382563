// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tests of file modes run as a user without privileges: root writes any file and enters any
// folder, whatever their modes. Under root the body runs in a child that gave up root (its
// supplementary groups too) for the plain user, uid and gid 65534; otherwise it runs as is.

#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

inline constexpr unsigned kPlainUser = 65534;

// Runs `body` as the plain user; returns the body's answer.
bool asUnprivilegedUser(const std::function<bool()>& body);

// Hands `folder` to the plain user, with its files too when `ownFiles`, and runs `body` as that
// user. Returns the body's answer (false when the folder could not be handed over).
bool asPlainUserOf(const std::filesystem::path& folder, const std::function<bool()>& body,
                   bool ownFiles = true);

// Whether the plain user can reach `folder` (every folder above it searchable); always true
// when not running as root. A temporary folder under a private TMPDIR is out of its reach.
bool plainUserReaches(const std::filesystem::path& folder);

// The message a test skips with when the plain user cannot reach its folder.
std::string unreachableFolderNote(const std::filesystem::path& folder);

}  // namespace testing_support
