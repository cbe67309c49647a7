/*
 * Finds a resource by searching the generated table for an exact name; the first match wins.
 */
#include "platform/resources.h"

#include "platform/posix/resource_table.h"

std::optional<std::string_view> FindProgramResource(std::string_view name)
{
    for (const EmbeddedResource& resource : EmbeddedResources())
        if (resource.name == name)
            return resource.bytes;
    return std::nullopt;
}
