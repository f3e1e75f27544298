/* A relay between one Wayland client and its compositor that passes every
 * message and file descriptor along, and adds events of its own to what
 * the client hears: what a compositor would say that the headless one
 * cannot (Debian 12's wlroots cannot turn a headless output off, so it
 * never tells an output power's mode change).
 *
 *   waylandrelay COMPOSITOR-SOCKET RELAY-SOCKET
 *
 * Prints "ready" once RELAY-SOCKET listens; relays each client that
 * connects. Each line on stdin, "OBJECT OPCODE [VALUE]", sends the oldest
 * client still connected the event OPCODE of OBJECT, with one 32-bit
 * argument or none, between two of the compositor's messages, and prints
 * "ok".
 * Ends with stdin. */
#include <errno.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

enum { maxFds = 28, bufferSize = 65536 };

struct Chunk {
    char bytes[bufferSize];
    size_t size;
    int fds[maxFds * 4];
    size_t fdCount;
};

static int socketAt(const char *path, int listening)
{
    struct sockaddr_un address = {.sun_family = AF_UNIX};
    if (strlen(path) >= sizeof address.sun_path)
        return -1;
    strcpy(address.sun_path, path);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int done = listening ? bind(fd, (struct sockaddr *)&address, sizeof address) == 0 && listen(fd, 1) == 0
                               : connect(fd, (struct sockaddr *)&address, sizeof address) == 0;
    if (!done) {
        close(fd);
        return -1;
    }
    return fd;
}

/* Appends what `from` has to `chunk`, its descriptors too; 0 once it ends. */
static int receive(int from, struct Chunk *chunk)
{
    char control[CMSG_SPACE(sizeof(int) * maxFds)];
    struct iovec data = {chunk->bytes + chunk->size, bufferSize - chunk->size};
    struct msghdr message = {.msg_iov = &data, .msg_iovlen = 1, .msg_control = control,
                             .msg_controllen = sizeof control};
    const ssize_t got = recvmsg(from, &message, MSG_CMSG_CLOEXEC);
    if (got <= 0)
        return 0;
    chunk->size += (size_t)got;
    for (struct cmsghdr *header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS)
            continue;
        const size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < count && chunk->fdCount < maxFds * 4; ++i)
            memcpy(&chunk->fds[chunk->fdCount++], CMSG_DATA(header) + i * sizeof(int), sizeof(int));
    }
    return 1;
}

/* Sends the first `size` bytes of `chunk` with all its descriptors, which
 * go with the first bytes sent (a stream socket carries none without
 * bytes); nothing while there are no bytes to send. */
static int sendPart(int to, struct Chunk *chunk, size_t size)
{
    size_t sent = 0, fdsSent = 0;
    while (sent < size) {
        char control[CMSG_SPACE(sizeof(int) * maxFds)];
        memset(control, 0, sizeof control);
        struct iovec data = {chunk->bytes + sent, size - sent};
        struct msghdr message = {.msg_iov = &data, .msg_iovlen = 1};
        const size_t fds = chunk->fdCount - fdsSent < maxFds ? chunk->fdCount - fdsSent : maxFds;
        if (fds) {
            message.msg_control = control;
            message.msg_controllen = CMSG_SPACE(sizeof(int) * fds);
            struct cmsghdr *header = CMSG_FIRSTHDR(&message);
            header->cmsg_level = SOL_SOCKET;
            header->cmsg_type = SCM_RIGHTS;
            header->cmsg_len = CMSG_LEN(sizeof(int) * fds);
            memcpy(CMSG_DATA(header), chunk->fds + fdsSent, sizeof(int) * fds);
        }
        const ssize_t wrote = sendmsg(to, &message, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return 0;
        sent += (size_t)wrote;
        fdsSent += fds;
    }
    if (size == 0)
        return 1;
    for (size_t i = 0; i < chunk->fdCount; ++i)
        close(chunk->fds[i]);
    chunk->fdCount = 0;
    memmove(chunk->bytes, chunk->bytes + size, chunk->size - size);
    chunk->size -= size;
    return 1;
}

/* The length of the whole messages at the start of `chunk`. */
static size_t wholeMessages(const struct Chunk *chunk)
{
    size_t length = 0;
    while (chunk->size - length >= 8) {
        uint32_t sizeAndOpcode;
        memcpy(&sizeAndOpcode, chunk->bytes + length + 4, 4);
        const size_t size = sizeAndOpcode >> 16;
        if (size < 8 || chunk->size - length < size)
            break;
        length += size;
    }
    return length;
}

/* An event of OBJECT: its id, its size and opcode, and its argument, if any. */
struct Event {
    uint32_t words[3];
    size_t size;
};

static int sendEvent(int to, const struct Event *event)
{
    return send(to, event->words, event->size, MSG_NOSIGNAL) == (ssize_t)event->size;
}

struct Events {
    struct Event queued[64];
    size_t count;
};

/* Reads "OBJECT OPCODE [VALUE]" lines into `events`; 0 once stdin ends. */
static int readCommands(struct Events *events)
{
    char lines[512];
    const ssize_t got = read(STDIN_FILENO, lines, sizeof lines - 1);
    if (got <= 0)
        return 0;
    lines[got] = 0;
    for (char *line = strtok(lines, "\n"); line; line = strtok(NULL, "\n")) {
        unsigned object = 0, opcode = 0, value = 0;
        const int read = sscanf(line, "%u %u %u", &object, &opcode, &value);
        if (read >= 2 && events->count < 64) {
            const size_t size = read == 3 ? 12 : 8;
            events->queued[events->count++] =
                (struct Event){{object, (uint32_t)(size << 16) | (opcode & 0xffff), value}, size};
        }
    }
    return 1;
}

/* One client's connection and its own to the compositor. */
struct Link {
    int client, compositor;
    struct Chunk fromClient, fromCompositor;
};

enum { maxLinks = 8 };
static struct Link links[maxLinks];
static size_t linkCount;

static void dropLink(size_t at)
{
    close(links[at].client);
    close(links[at].compositor);
    for (size_t i = 0; i < links[at].fromClient.fdCount; ++i)
        close(links[at].fromClient.fds[i]);
    for (size_t i = 0; i < links[at].fromCompositor.fdCount; ++i)
        close(links[at].fromCompositor.fds[i]);
    memmove(&links[at], &links[at + 1], (linkCount - at - 1) * sizeof links[0]);
    --linkCount;
}

/* Passes on what came on the link: 0 once either end has gone. */
static int pass(struct Link *link, short clientEvents, short compositorEvents)
{
    if (clientEvents
        && (!receive(link->client, &link->fromClient)
            || !sendPart(link->compositor, &link->fromClient, link->fromClient.size)))
        return 0;
    if (compositorEvents
        && (!receive(link->compositor, &link->fromCompositor)
            || !sendPart(link->client, &link->fromCompositor, wholeMessages(&link->fromCompositor))))
        return 0;
    return 1;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: waylandrelay COMPOSITOR-SOCKET RELAY-SOCKET\n");
        return 2;
    }
    unlink(argv[2]);
    const int listening = socketAt(argv[2], 1);
    if (listening < 0) {
        perror("waylandrelay: cannot listen");
        return 1;
    }
    printf("ready\n");
    fflush(stdout);
    struct Events events = {.count = 0};
    for (;;) {
        struct pollfd ends[2 + 2 * maxLinks] = {{STDIN_FILENO, POLLIN, 0}, {listening, POLLIN, 0}};
        for (size_t i = 0; i < linkCount; ++i) {
            ends[2 + 2 * i] = (struct pollfd){links[i].client, POLLIN, 0};
            ends[3 + 2 * i] = (struct pollfd){links[i].compositor, POLLIN, 0};
        }
        if (poll(ends, 2 + 2 * linkCount, -1) < 0) {
            if (errno == EINTR)
                continue;
            return 1;
        }
        if (ends[0].revents && !readCommands(&events))
            return 0;
        for (size_t i = linkCount; i-- > 0;)
            if (!pass(&links[i], ends[2 + 2 * i].revents, ends[3 + 2 * i].revents))
                dropLink(i);
        if (ends[1].revents && linkCount < maxLinks) {
            struct Link *link = &links[linkCount];
            link->client = accept4(listening, NULL, NULL, SOCK_CLOEXEC);
            link->compositor = socketAt(argv[1], 0);
            link->fromClient.size = link->fromClient.fdCount = 0;
            link->fromCompositor.size = link->fromCompositor.fdCount = 0;
            if (link->client < 0 || link->compositor < 0) {
                perror("waylandrelay: no client or no compositor");
                return 1;
            }
            ++linkCount;
        }
        /* To the oldest client, between two of the compositor's messages. */
        if (events.count && linkCount && links[0].fromCompositor.size == 0) {
            for (size_t i = 0; i < events.count; ++i)
                sendEvent(links[0].client, &events.queued[i]);
            events.count = 0;
            printf("ok\n");
            fflush(stdout);
        }
    }
}
