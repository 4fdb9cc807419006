#include "test_data.h"

std::string testDataFolder()
{
    return QOR_TEST_DATA;
}
