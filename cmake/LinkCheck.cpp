// The program of a folder library's link check (cmake/FolderLibrary.cmake): it is linked,
// never run.
int main()
{
    return 0;
}
