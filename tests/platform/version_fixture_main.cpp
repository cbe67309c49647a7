// A program that only carries a version record (or none), for the version-record tests.
int main()
{
    return 0;
}
