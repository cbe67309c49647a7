#pragma once

// The table that kvintor_add_resources generates for the files it builds into the program.

#include <span>
#include <string_view>

struct EmbeddedResource
{
    std::string_view name;
    std::string_view bytes;
};

std::span<const EmbeddedResource> EmbeddedResources();
