// Entry point; the program's start-up is built in scenes/.
int main() { return 0; }
